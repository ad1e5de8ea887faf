// The headless stand-in for an ad on screen: nothing is drawn, and the ad
// closes by itself, watched to its end, after its length of unscaled time.
#pragma once
#include <memory>

#include "engine/sdk/AdPresenter.h"

namespace engine::sdk {

class TimedAdPresenter final : public AdPresenter {
 public:
  TimedAdPresenter();
  ~TimedAdPresenter() override;

  bool Present(AdFormat format, float seconds, Done done) override;
  bool IsPresenting() const override;
  void ShowBanner(std::function<void()> onClick) override;
  void HideBanner() override;
  bool IsBannerVisible() const override;

  struct State;

 private:
  // Shared with the frame hook that counts down; the hook drops itself once
  // the presenter is gone.
  std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
