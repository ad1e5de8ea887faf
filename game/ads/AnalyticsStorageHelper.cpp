/*
 * Keeps the bundle's play, launch and ad counters, level, best score and user identifier in the
 * local save, each under its own key. Nothing is cached here: each getter reads the save with a
 * default for a missing key, and the counters share one read, add and write-back helper. The user
 * identifier is made on first request and then reused.
 */
#include "game/ads/AnalyticsStorageHelper.h"

#include <cstdint>
#include <random>

#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/frame/Counters.h"
#include "game/frame/LocalSave.h"

namespace Zentor::Bundles::Internal {
namespace {

namespace key = game::save_key;
using game::LocalSave;

// Returns the new count, not the old one: a missing key reads as 0, so the first call stores and
// returns 1.
int Increment(std::string_view k) {
  int value = game::counters::SaturatingAdd(LocalSave::GetInt(k, 0), 1);
  LocalSave::SetInt(k, value);
  return value;
}

// A version-4 random identifier in its standard text form.
std::string NewIdentifier() {
  // The distribution draws int because the standard does not allow uint8_t as its result type; 0
  // to 255 makes the cast lossless.
  std::uniform_int_distribution<int> byte(0, 255);
  uint8_t b[16];
  for (uint8_t& x : b) x = static_cast<uint8_t>(byte(engine::Random::Engine()));
  // The high four bits hold the version, so 0xAB becomes 0x4B and the third group starts with 4.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  // The top two bits become binary 10, the variant mark: 0xFF turns into 0xBF.
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += HEX[b[i] >> 4];
    out += HEX[b[i] & 0x0F];
  }
  return out;
}

}  // namespace

int AnalyticsStorageHelper::GetGameCount() { return LocalSave::GetInt(key::BUNDLE_GAME_COUNT, 0); }
int AnalyticsStorageHelper::IncrementGameCount() { return Increment(key::BUNDLE_GAME_COUNT); }
int AnalyticsStorageHelper::GetSuccessfulGameCount() { return LocalSave::GetInt(key::BUNDLE_SUCCESSFUL_GAME_COUNT, 0); }
int AnalyticsStorageHelper::IncrementSuccessfulGameCount() { return Increment(key::BUNDLE_SUCCESSFUL_GAME_COUNT); }

void AnalyticsStorageHelper::SetLevel(std::string_view level) {
  if (level.empty())
    engine::Store::Get().DeleteKey(key::BUNDLE_LEVEL);
  else
    LocalSave::SetString(key::BUNDLE_LEVEL, level);
}

std::string AnalyticsStorageHelper::GetLevel() { return LocalSave::GetString(key::BUNDLE_LEVEL, ""); }

int AnalyticsStorageHelper::GetAppLaunchCount() { return LocalSave::GetInt(key::BUNDLE_APP_LAUNCH_COUNT, 0); }
int AnalyticsStorageHelper::IncrementAppLaunchCount() { return Increment(key::BUNDLE_APP_LAUNCH_COUNT); }
float AnalyticsStorageHelper::GetHighScore() { return LocalSave::GetFloat(key::BUNDLE_HIGH_SCORE, 0); }
void AnalyticsStorageHelper::SetHighScore(float score) { LocalSave::SetFloat(key::BUNDLE_HIGH_SCORE, score); }
int AnalyticsStorageHelper::GetFSShownCount() { return LocalSave::GetInt(key::BUNDLE_FS_SHOWN_COUNT, 0); }
int AnalyticsStorageHelper::IncrementFSShownCount() { return Increment(key::BUNDLE_FS_SHOWN_COUNT); }
int AnalyticsStorageHelper::GetRVShownCount() { return LocalSave::GetInt(key::BUNDLE_RV_SHOWN_COUNT, 0); }
int AnalyticsStorageHelper::IncrementRVShownCount() { return Increment(key::BUNDLE_RV_SHOWN_COUNT); }

std::string AnalyticsStorageHelper::GetUserIdentifier() {
  std::string id = LocalSave::GetString(key::ANALYTICS_USER_IDENTIFIER, "");
  // A stored empty string counts as missing and is replaced.
  if (!id.empty()) return id;
  id = NewIdentifier();
  LocalSave::SetString(key::ANALYTICS_USER_IDENTIFIER, id);
  return id;
}

}  // namespace Zentor::Bundles::Internal
