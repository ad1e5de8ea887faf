// The SDK bundle's settings: a JSON resource of the build ("SDKBundle/Settings")
// with the analytics keys, the ad unit ids, the interstitial interval and the switches.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Zentor::Bundles::Internal {

// The keys and ids are configuration of the build. The keys are secrets: the
// bundle hands them to the analytics service and never writes them anywhere.
struct SDKBundleSettings {
  static constexpr std::string_view SETTING_RESOURCES_PATH = "SDKBundle/Settings";
  static constexpr float DEFAULT_INTERSTITIAL_INTERVAL_TIME = 15;

  bool enableFPS = false;  // the frames-per-second overlay
  std::string analyticsAndroidGameKey;
  std::string analyticsAndroidSecretKey;
  std::string analyticsIosGameKey;
  std::string analyticsIosSecretKey;
  std::string socialAppId;  // the social and attribution service's application id
  bool enableAds = false;
  float interstitialIntervalTime = DEFAULT_INTERSTITIAL_INTERVAL_TIME;  // seconds between interstitials
  std::string androidAdsAppID;
  std::string androidRewardAdUnitID;
  std::string androidInterstitialAdUnitID;
  std::string androidBannerAdUnitID;
  std::string iOSAdsAppID;
  std::string iOSRewardAdUnitID;
  std::string iOSInterstitialAdUnitID;
  std::string iOSBannerAdUnitID;
  std::string EditorIdfa;  // not used at run time

  // The resource at path (a Text resource, .json), or null when there is none
  // or it is not a JSON object (logged by the caller). Read with FromJson.
  static std::shared_ptr<SDKBundleSettings> Load(std::string_view path = SETTING_RESOURCES_PATH);
  // Fields missing from json keep their initial values. A field of the wrong
  // kind is logged, by name only, and keeps its value:
  //   SDKBundleSettings: "<field>" has the wrong type; keeping its default
  //   SDKBundleSettings: unknown field "<field>"
  // A negative or non-finite interval counts as the wrong type.
  static SDKBundleSettings FromJson(const nlohmann::json& json);
};

}  // namespace Zentor::Bundles::Internal
