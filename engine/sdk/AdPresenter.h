// How the simulated ad network puts an ad in front of the player: a timed
// stand-in when headless, a full-screen overlay in the window. Main thread only.
#pragma once
#include <functional>

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

class AdPresenter {
 public:
  // watchedToEnd: the ad ran its whole length before it was closed.
  using Done = std::function<void(bool watchedToEnd)>;

  virtual ~AdPresenter() = default;
  // Puts a full-screen ad up for seconds of unscaled time; done follows once
  // it has been closed. False (and done is dropped) while another is up.
  virtual bool Present(AdFormat format, float seconds, Done done) = 0;
  virtual bool IsPresenting() const = 0;
  // The banner strip; onClick runs when the player taps it.
  virtual void ShowBanner(std::function<void()> onClick) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;
};

}  // namespace engine::sdk
