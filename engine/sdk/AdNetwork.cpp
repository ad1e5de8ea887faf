/*
 * Gives ad formats their text names and implements an ad network that serves nothing: its ads know
 * their format, never report being loaded and ignore load, show and hide.
 */
#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
  }
  return "unknown";
}

namespace {

class NullAd final : public Ad {
 public:
  explicit NullAd(AdFormat format) : format_(format) {}
  AdFormat Format() const override { return format_; }
  // The callbacks are dropped, so a caller that waits for one after Load or Show hears nothing.
  void SetCallbacks(AdCallbacks) override {}
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Hide() override {}

 private:
  AdFormat format_;
};

}  // namespace

// Completes before returning, so onComplete must be ready to run inside this call.
void NullAdNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

std::unique_ptr<Ad> NullAdNetwork::CreateRewardedAd(std::string_view) { return std::make_unique<NullAd>(AdFormat::Rewarded); }

std::unique_ptr<Ad> NullAdNetwork::CreateInterstitialAd(std::string_view) {
  return std::make_unique<NullAd>(AdFormat::Interstitial);
}

std::unique_ptr<Ad> NullAdNetwork::CreateBannerView(std::string_view, BannerSize, BannerPosition) {
  return std::make_unique<NullAd>(AdFormat::Banner);
}

}  // namespace engine::sdk
