// The publisher bundle's facade: what the game calls when a level starts and
// ends, its custom events, and the settings the ads code reads.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/AnalyticsService.h"
#include "game/ads/SDKBundleSettings.h"

namespace Zentor::Bundles {

using engine::sdk::EventProperties;
using engine::sdk::EventValues;

class SDKBundle {
 public:
  // Where a custom event goes.
  enum class AnalyticsProvider { ZentorAnalytics = 0, AnalyticsService = 1 };

  // Loaded from "SDKBundle/Settings" on first use and kept; null when there is none.
  static const Internal::SDKBundleSettings* SDKSettings();
  // Puts settings in place of the resource (tests); null loads the resource again on next use.
  static void UseSettings(std::shared_ptr<Internal::SDKBundleSettings> settings);

  // Level reporting; the level is the level number in decimal ("12").
  static void OnGameStarted(std::string_view levelNumber);
  static void OnGameStarted(std::string_view levelNumber, const EventProperties& eventProperties);
  static void GameSuccess(std::string_view level);  // OnGameFinished(true, 0, level)
  static void GameFailed(std::string_view level);   // OnGameFinished(false, 0, level)
  static void GameFinished(bool success, std::string_view level);
  static void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                             const EventProperties& eventProperties = {});

  // Design events for the analytics service.
  static void TrackCustomEvent(std::string_view eventName);  // no properties
  static void TrackCustomEvent(std::string_view eventName, const EventProperties& properties);
  static void TrackCustomEvent(std::string_view eventName, const EventValues& values);

  // From the settings; without settings: 15 s, ads off, empty ids.
  static float GetInterIntervalTime();
  static bool IsEnableAds();
  static std::string GetRewardUnitID();
  static std::string GetInterUnitID();
  static std::string GetBannerUnitID();
};

}  // namespace Zentor::Bundles
