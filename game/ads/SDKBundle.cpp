#include "game/ads/SDKBundle.h"

#include "game/ads/AnalyticsManager.h"

namespace Zentor::Bundles {
namespace {

struct Cache {
  std::shared_ptr<Internal::SDKBundleSettings> settings;
  bool looked = false;  // a missing resource is looked for once
};

Cache& Settings() {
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
  return cache.settings.get();
}

void SDKBundle::UseSettings(std::shared_ptr<Internal::SDKBundleSettings> settings) {
  Cache& cache = Settings();
  cache.looked = settings != nullptr;
  cache.settings = std::move(settings);
}

void SDKBundle::OnGameStarted(std::string_view levelNumber) { AnalyticsManager::TrackGameStarted(levelNumber, {}); }

void SDKBundle::OnGameStarted(std::string_view levelNumber, const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameStarted(levelNumber, eventProperties);
}

void SDKBundle::GameSuccess(std::string_view level) { OnGameFinished(true, 0, level); }
void SDKBundle::GameFailed(std::string_view level) { OnGameFinished(false, 0, level); }
void SDKBundle::GameFinished(bool success, std::string_view level) { OnGameFinished(success, 0, level); }

void SDKBundle::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                               const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName) { AnalyticsManager::TrackCustomEvent(eventName, EventProperties{}); }

void SDKBundle::TrackCustomEvent(std::string_view eventName, const EventProperties& properties) {
  AnalyticsManager::TrackCustomEvent(eventName, properties);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const EventValues& values) {
  AnalyticsManager::TrackCustomEvent(eventName, values);
}

float SDKBundle::GetInterIntervalTime() {
  const auto* s = SDKSettings();
  return s ? s->interstitialIntervalTime : Internal::SDKBundleSettings::DEFAULT_INTERSTITIAL_INTERVAL_TIME;
}

bool SDKBundle::IsEnableAds() {
  const auto* s = SDKSettings();
  return s && s->enableAds;
}

std::string SDKBundle::GetRewardUnitID() {
  const auto* s = SDKSettings();
  return s ? s->androidRewardAdUnitID : std::string();
}

std::string SDKBundle::GetInterUnitID() {
  const auto* s = SDKSettings();
  return s ? s->androidInterstitialAdUnitID : std::string();
}

std::string SDKBundle::GetBannerUnitID() {
  const auto* s = SDKSettings();
  return s ? s->androidBannerAdUnitID : std::string();
}

}  // namespace Zentor::Bundles
