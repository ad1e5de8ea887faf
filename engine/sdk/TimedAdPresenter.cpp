#include "engine/sdk/TimedAdPresenter.h"

#include <utility>

#include "engine/sdk/EndOfFrameHook.h"
#include "engine/time/Time.h"

namespace engine::sdk {

struct TimedAdPresenter::State {
  bool presenting = false;
  float remaining = 0;
  Done done;
  bool bannerVisible = false;

  void Tick() {
    if (!presenting) return;
    remaining -= Time::UnscaledDeltaTime();
    if (remaining > 0) return;
    presenting = false;
    Done finished = std::move(done);
    done = nullptr;
    if (finished) finished(true);
  }
};

TimedAdPresenter::TimedAdPresenter() : state_(std::make_shared<State>()) {
  AddEndOfFrameHook(state_, [](State& state) { state.Tick(); });
}

TimedAdPresenter::~TimedAdPresenter() = default;

bool TimedAdPresenter::Present(AdFormat, float seconds, Done done) {
  if (state_->presenting) return false;
  state_->presenting = true;
  state_->remaining = seconds;
  state_->done = std::move(done);
  return true;
}

bool TimedAdPresenter::IsPresenting() const { return state_->presenting; }
void TimedAdPresenter::ShowBanner(std::function<void()>) { state_->bannerVisible = true; }
void TimedAdPresenter::HideBanner() { state_->bannerVisible = false; }
bool TimedAdPresenter::IsBannerVisible() const { return state_->bannerVisible; }

}  // namespace engine::sdk
