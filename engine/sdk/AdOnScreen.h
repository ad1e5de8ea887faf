// What both ad presenters keep of the ad they have up: whether there is one,
// its time left and the callback that follows its close.
#pragma once
#include <utility>

#include "engine/sdk/AdPresenter.h"

namespace engine::sdk {

struct AdOnScreen {
  bool presenting = false;
  float remaining = 0;  // seconds of unscaled time
  AdPresenter::Done done;

  // False, and onDone is dropped, while another ad is up.
  bool Begin(float seconds, AdPresenter::Done onDone) {
    if (presenting) return false;
    presenting = true;
    remaining = seconds;
    done = std::move(onDone);
    return true;
  }
  // The callback runs once, after the presenter is free, so it may put up the next ad.
  void End(bool watchedToEnd) {
    presenting = false;
    AdPresenter::Done finished = std::move(done);
    done = nullptr;
    if (finished) finished(watchedToEnd);
  }
};

}  // namespace engine::sdk
