/*
 * Builds the settings from JSON with a table that pairs each JSON name with the member it fills.
 * Load fetches the resource and passes it to FromJson, which starts from the defaults, looks up
 * each key and lets Assign check and store the value. A bad entry is logged and skipped, so it
 * does not cost the others. A new setting needs both a member and a table row, or its key is
 * reported as unknown.
 */
#include "game/ads/SDKBundleSettings.h"

#include <cmath>
#include <variant>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Zentor::Bundles::Internal {
namespace {

using S = SDKBundleSettings;
// The variant's active alternative records the member's type, which is how Assign knows which JSON
// kind to demand.
struct SettingField {
  std::string_view name;
  std::variant<bool S::*, float S::*, std::string S::*> member;
};

const SettingField FIELDS[] = {
    {"enableFPS", &S::enableFPS},
    {"analyticsAndroidGameKey", &S::analyticsAndroidGameKey},
    {"analyticsAndroidSecretKey", &S::analyticsAndroidSecretKey},
    {"analyticsIosGameKey", &S::analyticsIosGameKey},
    {"analyticsIosSecretKey", &S::analyticsIosSecretKey},
    {"socialAppId", &S::socialAppId},
    {"enableAds", &S::enableAds},
    {"interstitialIntervalTime", &S::interstitialIntervalTime},
    {"androidAdsAppID", &S::androidAdsAppID},
    {"androidRewardAdUnitID", &S::androidRewardAdUnitID},
    {"androidInterstitialAdUnitID", &S::androidInterstitialAdUnitID},
    {"androidBannerAdUnitID", &S::androidBannerAdUnitID},
    {"iOSAdsAppID", &S::iOSAdsAppID},
    {"iOSRewardAdUnitID", &S::iOSRewardAdUnitID},
    {"iOSInterstitialAdUnitID", &S::iOSInterstitialAdUnitID},
    {"iOSBannerAdUnitID", &S::iOSBannerAdUnitID},
    {"EditorIdfa", &S::EditorIdfa},
};

// Sets the field from value; false when the value is of the wrong kind.
bool Assign(S& settings, const SettingField& field, const nlohmann::json& value) {
  // get_if gives null unless the member has the asked type, so exactly one branch runs for a table
  // row.
  if (auto* b = std::get_if<bool S::*>(&field.member)) {
    if (!value.is_boolean()) return false;
    settings.*(*b) = value.get<bool>();
  } else if (auto* f = std::get_if<float S::*>(&field.member)) {
    // Integers count as numbers too, so 20 and 20.0 both store 20.
    if (!value.is_number()) return false;
    float v = value.get<float>();
    // Checked before storing, so a refused value leaves the field untouched: -1 for the interval
    // keeps 15, while 0 is accepted.
    if (!std::isfinite(v) || v < 0) return false;
    settings.*(*f) = v;
  } else if (auto* s = std::get_if<std::string S::*>(&field.member)) {
    if (!value.is_string()) return false;
    settings.*(*s) = value.get<std::string>();
  }
  return true;
}

}  // namespace

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load(std::string_view path) {
  const nlohmann::json* json = engine::Resources::LoadJson(path, engine::ResourceKind::Text);
  // Null means there are no settings at all; an empty object instead gives a full set of defaults.
  if (!json || !json->is_object()) return nullptr;
  return std::make_shared<SDKBundleSettings>(FromJson(*json));
}

SDKBundleSettings SDKBundleSettings::FromJson(const nlohmann::json& json) {
  SDKBundleSettings settings;
  // Load has already checked this, but a direct caller may pass anything; an array would otherwise
  // be walked with its indices as keys.
  if (!json.is_object()) return settings;
  for (const auto& [key, value] : json.items()) {
    const SettingField* field = nullptr;
    for (const SettingField& f : FIELDS)
      if (f.name == key) field = &f;
    if (!field) {
      engine::Log::Warning("SDKBundleSettings: unknown field \"" + key + "\"");
      continue;
    }
    if (!Assign(settings, *field, value))
      engine::Log::Warning("SDKBundleSettings: \"" + key + "\" has the wrong type; keeping its default");
  }
  return settings;
}

}  // namespace Zentor::Bundles::Internal
