// The windowed stand-in for an ad on screen: a full-screen overlay above every
// game canvas with a countdown and a close button, and a banner strip at the bottom.
#pragma once
#include <memory>
#include <string_view>

#include "engine/sdk/AdPresenter.h"

namespace engine::sdk {

// The overlay is the root canvas "AdOverlay" (drawn above the game's canvases) with
// "Backdrop" (an image that catches every press), "Title", "Countdown" (whole
// seconds left, then "0") and "btnClose" (with its label "Text"). Closing before the
// countdown ends is not watching to the end. The banner is the root canvas
// "AdBanner" with the button "Strip". Both are built on first use and kept
// across scene loads.
class OverlayAdPresenter final : public AdPresenter {
 public:
  static constexpr int OVERLAY_SORTING_ORDER = 1000;
  static constexpr int BANNER_SORTING_ORDER = 999;
  static constexpr std::string_view OVERLAY_NAME = "AdOverlay";
  static constexpr std::string_view BANNER_NAME = "AdBanner";

  OverlayAdPresenter();
  ~OverlayAdPresenter() override;

  bool Present(AdFormat format, float seconds, Done done) override;
  bool IsPresenting() const override;
  void ShowBanner(std::function<void()> onClick) override;
  void HideBanner() override;
  bool IsBannerVisible() const override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
