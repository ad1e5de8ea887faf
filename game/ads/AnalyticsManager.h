// The bundle's game events: a level's start and end (with the play counters
// kept in the store), custom events and the application's resume, raised for
// the analytics provider that listens.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AnalyticsService.h"
#include "game/ads/AnalyticsServiceProvider.h"
#include "game/ads/BundleEvent.h"
#include "game/ads/SDKBundle.h"
#include "game/ads/SDKBundleSettings.h"

namespace Zentor::Bundles::Internal {

class AnalyticsManager {
 public:
  using EventProperties = engine::sdk::EventProperties;
  using EventValues = engine::sdk::EventValues;
  using Providers = std::vector<SDKBundle::AnalyticsProvider>;

  static constexpr std::string_view NO_GAME_LEVEL = "game";  // stands for a missing level
  static constexpr std::string_view TAG = "AnalyticsManager";
  static inline const Providers DEFAULT_PROVIDERS = {SDKBundle::AnalyticsProvider::AnalyticsService};

  // Initialises the analytics provider with consent, then the social and
  // attribution service (logged: "Social service initialized"). The provider
  // is made, listening, by the first event or by this call, whichever comes
  // first, so that level events raised before the service starts are queued
  // and sent in order once it has; without consent it stops listening.
  static void Initialize(const SDKBundleSettings& settings, bool consent);

  // HasGameStarted; "ZentorBundle_GameCount" + 1; raises OnGameStartedEvent.
  static void TrackGameStarted(std::string_view level, const EventProperties& eventProperties = {});
  // Stores the level under "ZentorBundle_Level" (an empty level deletes the key);
  // a win adds 1 to "ZentorBundle_SuccessfulGameCount"; raises OnGamePlayed when
  // it has listeners (updating the best score), then OnGameFinishedEvent.
  static void TrackGameFinished(bool levelComplete, float score, std::string_view level,
                                const EventProperties& eventProperties = {});
  static void TrackCustomEvent(std::string_view eventName, const EventProperties& eventProperties,
                               const Providers& providers = DEFAULT_PROVIDERS);
  static void TrackCustomEvent(std::string_view eventName, const EventValues& values);
  static void OnApplicationResume();

  static bool HasGameStarted() { return hasGameStarted_; }

  // Events; only the analytics provider's four have listeners in the game.
  static inline BundleEvent<int, bool> OnGamePlayed;  // game count, new best score
  static inline BundleEvent<const std::string&, const EventProperties&> OnGameStartedEvent;
  static inline BundleEvent<bool, float, const std::string&, const EventProperties&> OnGameFinishedEvent;
  static inline BundleEvent<const std::string&, double> OnTrackCustomValueEvent;
  static inline BundleEvent<> OnApplicationFirstLaunchEvent;
  static inline BundleEvent<> OnApplicationLaunchEvent;
  static inline BundleEvent<> OnApplicationResumeEvent;
  static inline BundleEvent<const std::string&, const EventProperties&, const Providers&> OnTrackCustomEvent;
  static inline BundleEvent<const std::string&, const EventValues&> OnTrackArrayCustomEvent;

  // No provider, no listeners, no game under way: a fresh process (tests).
  static void Reset();

 private:
  static AnalyticsServiceProvider& Provider();
  static std::string LevelOrDefault(std::string_view level);
  static inline bool hasGameStarted_ = false;
  static inline std::unique_ptr<AnalyticsServiceProvider> provider_;
};

}  // namespace Zentor::Bundles::Internal
