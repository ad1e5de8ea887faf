/*
 * Forwards the game's level and custom events to AnalyticsManager and answers settings queries
 * from a cache filled on demand. The getters go through FromSettings and SDKSettings, so whichever
 * runs first triggers the load. The cache's contents are not locked, so loading and replacing
 * settings must not overlap between threads.
 */
#include "game/ads/SDKBundle.h"

#include "game/ads/AnalyticsManager.h"

namespace Zentor::Bundles {
namespace {

// The flag separates "not looked yet" from "looked and found nothing", which a null pointer alone
// could not tell apart.
struct Cache {
  std::shared_ptr<Internal::SDKBundleSettings> settings;
  bool looked = false;  // a missing resource is looked for once
};

Cache& Settings() {
  // Built on the first call, so it is ready even if another static initialiser asks for the
  // settings.
  static Cache cache;
  return cache;
}

}  // namespace

using Internal::AnalyticsManager;

const Internal::SDKBundleSettings* SDKBundle::SDKSettings() {
  Cache& cache = Settings();
  if (!cache.looked) {
    cache.settings = Internal::SDKBundleSettings::Load();
    cache.looked = true;
  }
  // The cache keeps ownership: UseSettings may free the object, so a caller should not hold this
  // pointer across that call.
  return cache.settings.get();
}

void SDKBundle::UseSettings(std::shared_ptr<Internal::SDKBundleSettings> settings) {
  Cache& cache = Settings();
  // Must come before the move, which leaves settings null. A null argument sets the flag to false,
  // and that is what makes the next SDKSettings load the resource.
  cache.looked = settings != nullptr;
  cache.settings = std::move(settings);
}

void SDKBundle::OnGameStarted(std::string_view levelNumber) { AnalyticsManager::TrackGameStarted(levelNumber, {}); }

void SDKBundle::OnGameStarted(std::string_view levelNumber, const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameStarted(levelNumber, eventProperties);
}

// The shortcuts without a score pass 0, so the finish is reported with a score of 0 and not with
// none.
void SDKBundle::GameSuccess(std::string_view level) { OnGameFinished(true, 0, level); }
void SDKBundle::GameFailed(std::string_view level) { OnGameFinished(false, 0, level); }
void SDKBundle::GameFinished(bool success, std::string_view level) { OnGameFinished(success, 0, level); }

void SDKBundle::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                               const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameFinished(levelComplete, score, levelNumber, eventProperties);
}

// The type is spelled out because TrackCustomEvent also takes EventValues, and a bare {} would not
// say which is meant.
void SDKBundle::TrackCustomEvent(std::string_view eventName) { AnalyticsManager::TrackCustomEvent(eventName, EventProperties{}); }

void SDKBundle::TrackCustomEvent(std::string_view eventName, const EventProperties& properties) {
  AnalyticsManager::TrackCustomEvent(eventName, properties);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const EventValues& values) {
  AnalyticsManager::TrackCustomEvent(eventName, values);
}

namespace {

using S = Internal::SDKBundleSettings;

// The field of the settings, or fallback when there are none.
template <class T>
T FromSettings(T S::*field, T fallback) {
  // One template serves fields of different types through a pointer to member. The result is
  // returned by value, so a string stays valid after the settings are replaced.
  const S* settings = SDKBundle::SDKSettings();
  return settings ? settings->*field : fallback;
}

}  // namespace

float SDKBundle::GetInterIntervalTime() {
  return FromSettings(&S::interstitialIntervalTime, S::DEFAULT_INTERSTITIAL_INTERVAL_TIME);
}
bool SDKBundle::IsEnableAds() { return FromSettings(&S::enableAds, false); }
// The fallback has to be a std::string: with a plain "" the compiler would deduce two different
// types for T and reject the call.
std::string SDKBundle::GetRewardUnitID() { return FromSettings(&S::androidRewardAdUnitID, std::string()); }
std::string SDKBundle::GetInterUnitID() { return FromSettings(&S::androidInterstitialAdUnitID, std::string()); }
std::string SDKBundle::GetBannerUnitID() { return FromSettings(&S::androidBannerAdUnitID, std::string()); }

}  // namespace Zentor::Bundles
