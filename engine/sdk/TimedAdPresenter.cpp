/*
 * Present hands an ad's length to a shared State, which an end-of-frame hook ticks until the time
 * runs out and the ad ends as watched, while the banner calls only set a flag.
 */
#include "engine/sdk/TimedAdPresenter.h"

#include <utility>

#include "engine/sdk/AdOnScreen.h"
#include "engine/sdk/EndOfFrameHook.h"
#include "engine/time/Time.h"

namespace engine::sdk {

struct TimedAdPresenter::State : AdOnScreen {
  bool bannerVisible = false;

  void Tick() {
    if (!presenting) return;
    remaining -= Time::UnscaledDeltaTime();
    // With 0.5 s left, a 0.6 s frame gives -0.1 and ends the ad in that frame; exactly 0 ends it
    // too.
    if (remaining > 0) return;
    End(true);
  }
};

TimedAdPresenter::TimedAdPresenter() : state_(std::make_shared<State>()) {
  AddEndOfFrameHook(state_, [](State& state) { state.Tick(); });
}

TimedAdPresenter::~TimedAdPresenter() = default;

bool TimedAdPresenter::Present(AdFormat, float seconds, Done done) { return state_->Begin(seconds, std::move(done)); }

bool TimedAdPresenter::IsPresenting() const { return state_->presenting; }
void TimedAdPresenter::ShowBanner(std::function<void()>) { state_->bannerVisible = true; }
void TimedAdPresenter::HideBanner() { state_->bannerVisible = false; }
bool TimedAdPresenter::IsBannerVisible() const { return state_->bannerVisible; }

}  // namespace engine::sdk
