#include "engine/sdk/SimulatedAdNetwork.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "engine/core/Random.h"
#include "engine/sdk/EndOfFrameHook.h"
#include "engine/sdk/TimedAdPresenter.h"
#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

// The network's own thread. Jobs are due at a time of the game's unscaled
// clock; once per frame the main thread hands over the jobs that are due and
// waits while this thread runs them, in due order (posting order among equals).
// So callbacks come from this thread, yet a seeded headless run replays exactly.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser build without threads: the jobs that are due run on the main
// thread, in the same order and at the same point of the frame.
class CallbackThread {
 public:
  void Post(float delaySeconds, std::function<void()> job) {
    pending_.emplace(static_cast<double>(Time::UnscaledNow()) + delaySeconds, std::move(job));
  }
  void RunDue(double now) {
    auto end = pending_.upper_bound(now);
    std::vector<std::function<void()>> batch;
    for (auto it = pending_.begin(); it != end; ++it) batch.push_back(std::move(it->second));
    pending_.erase(pending_.begin(), end);
    for (auto& job : batch) job();  // a job may post again; that waits for the next frame
  }

 private:
  std::multimap<double, std::function<void()>> pending_;
};
#else
class CallbackThread {
 public:
  CallbackThread() : thread_([this] { Run(); }) {}
  ~CallbackThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Main thread (the clock is read here).
  void Post(float delaySeconds, std::function<void()> job) {
    double due = static_cast<double>(Time::UnscaledNow()) + delaySeconds;
    std::lock_guard lock(mutex_);
    pending_.emplace(due, std::move(job));
  }

  // Main thread, once per frame.
  void RunDue(double now) {
    std::unique_lock lock(mutex_);
    auto end = pending_.upper_bound(now);
    if (end == pending_.begin()) return;
    for (auto it = pending_.begin(); it != end; ++it) batch_.push_back(std::move(it->second));
    pending_.erase(pending_.begin(), end);
    batchReady_ = true;
    wake_.notify_all();
    finished_.wait(lock, [this] { return !batchReady_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || batchReady_; });
      if (stopping_) return;
      std::vector<std::function<void()>> batch;
      batch.swap(batch_);
      lock.unlock();
      for (auto& job : batch) job();  // outside the lock: a callback may load or show again
      lock.lock();
      batchReady_ = false;
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::multimap<double, std::function<void()>> pending_;
  std::vector<std::function<void()>> batch_;
  bool batchReady_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};
#endif

// A chance of p in [0, 1] on the game's random source; 1 always, 0 never.
bool Chance(float p) {
  if (p >= 1) return true;
  if (p <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(Random::Engine()) < p;
}

// What one ad object shares with the network's thread.
struct AdState {
  std::mutex mutex;
  AdCallbacks callbacks;
  bool loaded = false;
  bool loading = false;
  bool destroyed = false;

  // Copies one callback under the lock; it is called outside it.
  template <class F>
  F Get(F AdCallbacks::*which) {
    std::lock_guard lock(mutex);
    return destroyed ? F() : callbacks.*which;
  }
};

}  // namespace

struct SimulatedAdNetwork::Core {
  SimulatedAdSettings settings;
  std::shared_ptr<AdPresenter> presenter;
  CallbackThread thread;

  Core(SimulatedAdSettings s, std::shared_ptr<AdPresenter> p) : settings(s), presenter(std::move(p)) {}

  static void Call(const std::shared_ptr<AdState>& ad, std::function<void()> AdCallbacks::*which) {
    if (auto fn = ad->Get(which)) fn();
  }
  static void CallWithError(const std::shared_ptr<AdState>& ad, std::function<void(const AdError&)> AdCallbacks::*which,
                            const std::string& message) {
    if (auto fn = ad->Get(which)) fn(AdError{message});
  }
};

namespace {

class SimulatedAd final : public Ad {
 public:
  SimulatedAd(AdFormat format, std::shared_ptr<SimulatedAdNetwork::Core> core)
      : format_(format), core_(std::move(core)), state_(std::make_shared<AdState>()) {}
  ~SimulatedAd() override {
    std::lock_guard lock(state_->mutex);
    state_->destroyed = true;
    state_->callbacks = {};
  }

  AdFormat Format() const override { return format_; }

  void SetCallbacks(AdCallbacks callbacks) override {
    std::lock_guard lock(state_->mutex);
    state_->callbacks = std::move(callbacks);
  }

  void Load(const AdRequest&) override {
    using Core = SimulatedAdNetwork::Core;
    bool busy = false;
    {
      std::lock_guard lock(state_->mutex);
      busy = state_->loading;
      state_->loading = true;
    }
    auto state = state_;
    if (busy) {
      core_->thread.Post(0, [state] { Core::CallWithError(state, &AdCallbacks::onFailedToLoad, "Load already in progress"); });
      return;
    }
    bool fills = Chance(core_->settings.fill);
    core_->thread.Post(core_->settings.latency, [state, fills] {
      {
        std::lock_guard lock(state->mutex);
        state->loading = false;
        if (fills) state->loaded = true;
      }
      if (fills)
        Core::Call(state, &AdCallbacks::onLoaded);
      else
        Core::CallWithError(state, &AdCallbacks::onFailedToLoad, "No fill");
    });
  }

  bool IsLoaded() const override {
    std::lock_guard lock(state_->mutex);
    return state_->loaded;
  }

  void Show() override {
    if (format_ == AdFormat::Banner)
      ShowBanner();
    else
      ShowFullScreen();
  }

  void Hide() override {
    if (format_ == AdFormat::Banner) core_->presenter->HideBanner();
  }

 private:
  void Fail(const char* message) {
    auto state = state_;
    std::string text = message;
    core_->thread.Post(0, [state, text] {
      SimulatedAdNetwork::Core::CallWithError(state, &AdCallbacks::onFailedToShow, text);
    });
  }

  bool TakeLoaded() {
    std::lock_guard lock(state_->mutex);
    bool was = state_->loaded;
    state_->loaded = false;
    return was;
  }

  void ShowFullScreen() {
    using Core = SimulatedAdNetwork::Core;
    if (!IsLoaded()) return Fail("Ad not loaded");
    if (core_->presenter->IsPresenting()) return Fail("Another ad is showing");
    TakeLoaded();
    if (Chance(core_->settings.fail)) return Fail("Simulated show failure");
    auto state = state_;
    core_->thread.Post(0, [state] { Core::Call(state, &AdCallbacks::onOpening); });
    // The presenter calls back on the main thread; the closing callbacks go
    // through the network's thread like every other.
    std::weak_ptr<Core> weakCore = core_;
    bool rewarded = format_ == AdFormat::Rewarded;
    float rewardChance = core_->settings.reward;
    core_->presenter->Present(format_, core_->settings.length, [weakCore, state, rewarded, rewardChance](bool watched) {
      auto core = weakCore.lock();
      if (!core) return;
      bool earned = rewarded && watched && Chance(rewardChance);
      core->thread.Post(0, [state, earned] {
        if (earned) Core::Call(state, &AdCallbacks::onUserEarnedReward);
        Core::Call(state, &AdCallbacks::onClosed);
      });
    });
  }

  void ShowBanner() {
    using Core = SimulatedAdNetwork::Core;
    if (!IsLoaded()) return;
    std::weak_ptr<Core> weakCore = core_;
    std::weak_ptr<AdState> weakState = state_;
    core_->presenter->ShowBanner([weakCore, weakState] {
      auto core = weakCore.lock();
      auto state = weakState.lock();
      if (!core || !state) return;
      core->thread.Post(0, [state] {
        Core::Call(state, &AdCallbacks::onOpening);
        Core::Call(state, &AdCallbacks::onClosed);
      });
    });
  }

  AdFormat format_;
  std::shared_ptr<SimulatedAdNetwork::Core> core_;
  std::shared_ptr<AdState> state_;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings, std::shared_ptr<AdPresenter> presenter)
    : core_(std::make_shared<Core>(settings, presenter ? std::move(presenter) : std::make_shared<TimedAdPresenter>())) {
  // The hook releases due callbacks at the end of every frame, after the
  // presenters' hooks; it removes itself once the network and its ads are gone.
  AddEndOfFrameHook(core_, [](Core& core) { core.thread.RunDue(Time::UnscaledNow()); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

const SimulatedAdSettings& SimulatedAdNetwork::Settings() const { return core_->settings; }

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  if (onComplete) core_->thread.Post(0, std::move(onComplete));
}

std::unique_ptr<Ad> SimulatedAdNetwork::CreateRewardedAd(std::string_view) {
  return std::make_unique<SimulatedAd>(AdFormat::Rewarded, core_);
}

std::unique_ptr<Ad> SimulatedAdNetwork::CreateInterstitialAd(std::string_view) {
  return std::make_unique<SimulatedAd>(AdFormat::Interstitial, core_);
}

std::unique_ptr<Ad> SimulatedAdNetwork::CreateBannerView(std::string_view, BannerSize, BannerPosition) {
  return std::make_unique<SimulatedAd>(AdFormat::Banner, core_);
}

}  // namespace engine::sdk
