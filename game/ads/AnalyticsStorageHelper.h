// The bundle's play counters in the key-value store: games started and won,
// the last finished level, launches, best score, shown ads and the user id.
#pragma once
#include <string>
#include <string_view>

namespace Zentor::Bundles::Internal {

class AnalyticsStorageHelper {
 public:
  static int GetGameCount();          // "ZentorBundle_GameCount"
  static int IncrementGameCount();    // returns the new count
  static int GetSuccessfulGameCount();  // "ZentorBundle_SuccessfulGameCount"
  static int IncrementSuccessfulGameCount();
  // "ZentorBundle_Level": the level text of the last finished level; an empty
  // text deletes the key. GetLevel gives "" when it is absent.
  static void SetLevel(std::string_view level);
  static std::string GetLevel();
  static int GetAppLaunchCount();  // "ZentorBundle_AppLaunchCount"
  static int IncrementAppLaunchCount();
  static float GetHighScore();  // "ZentorBundle_HighScore"
  static void SetHighScore(float score);
  static int GetFSShownCount();  // "ZentorBundle_FSShownCount"
  static int IncrementFSShownCount();
  static int GetRVShownCount();  // "ZentorBundle_RVShownCount"
  static int IncrementRVShownCount();
  // "Zentor_ANALYTICS_USER_IDENTIFIER": made on the first request as a random
  // identifier in its standard text form ("8-4-4-4-12" lower-case hex digits) and kept.
  static std::string GetUserIdentifier();
};

}  // namespace Zentor::Bundles::Internal
