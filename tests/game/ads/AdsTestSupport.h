// Test doubles for the ads and analytics tests: an ad network the test drives
// by hand (optionally calling back from threads of its own), an analytics
// service that records every event as a line of text, and a fixture that
// starts every case from a fresh bundle, scene, clock and store.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/Services.h"
#include "engine/store/Store.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/AnalyticsServiceWrapper.h"
#include "game/ads/SDKBundle.h"
#include "game/ads/SDKBundleSettings.h"
#include "game/ads/ZentorLog.h"
#include "tests/support/SceneFixture.h"

namespace ads_test {

using engine::sdk::AdCallbacks;
using engine::sdk::AdError;
using engine::sdk::AdFormat;
using Zentor::AdManager;
using Zentor::Bundles::Internal::AdsHandler;

class FakeAdNetwork;

// One ad object; the test raises its callbacks.
class FakeAd final : public engine::sdk::Ad {
 public:
  FakeAd(FakeAdNetwork* network, AdFormat format) : network_(network), format_(format) {}
  AdFormat Format() const override { return format_; }
  void SetCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void Load(const engine::sdk::AdRequest&) override;
  bool IsLoaded() const override {
    std::lock_guard lock(mutex_);
    return loaded_;
  }
  void Show() override;
  void Hide() override { ++hides; }

  void RaiseLoaded();
  void RaiseFailedToLoad(const std::string& message);
  void RaiseOpening();
  void RaiseClosed();
  void RaiseFailedToShow(const std::string& message);
  void RaiseReward();

  std::vector<float> loadTimes;  // Time::Now() at each Load
  int shows = 0;
  int hides = 0;

 private:
  void SetLoaded(bool loaded) {
    std::lock_guard lock(mutex_);
    loaded_ = loaded;
  }
  FakeAdNetwork* network_;
  AdFormat format_;
  AdCallbacks callbacks_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
};

class FakeAdNetwork final : public engine::sdk::AdNetwork {
 public:
  enum class Outcome { Manual, Fill, Fail };  // what a load does at once
  Outcome outcome = Outcome::Manual;
  bool fromThread = false;  // callbacks raised on threads of their own (see Settle)

  ~FakeAdNetwork() override { Settle(); }
  std::string_view Name() const override { return "fake"; }
  void Initialize(std::function<void()> onComplete) override { Raise(std::move(onComplete)); }
  std::unique_ptr<engine::sdk::Ad> CreateRewardedAd(std::string_view) override { return Make(AdFormat::Rewarded, rewarded); }
  std::unique_ptr<engine::sdk::Ad> CreateInterstitialAd(std::string_view) override {
    return Make(AdFormat::Interstitial, interstitial);
  }
  std::unique_ptr<engine::sdk::Ad> CreateBannerView(std::string_view, engine::sdk::BannerSize,
                                                    engine::sdk::BannerPosition) override {
    return Make(AdFormat::Banner, banner);
  }

  // Runs fn here, or on a new thread when fromThread.
  void Raise(std::function<void()> fn) {
    if (!fn) return;
    if (!fromThread) {
      fn();
      return;
    }
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, fn] {
      {
        std::lock_guard inner(mutex_);
        raisingThreads.push_back(std::this_thread::get_id());
      }
      fn();
    });
  }
  // Waits for every callback thread started so far.
  void Settle() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
  }
  std::vector<std::thread::id> RaisingThreads() {
    std::lock_guard lock(mutex_);
    return raisingThreads;
  }

  FakeAd* rewarded = nullptr;
  FakeAd* interstitial = nullptr;
  FakeAd* banner = nullptr;

 private:
  std::unique_ptr<engine::sdk::Ad> Make(AdFormat format, FakeAd*& slot) {
    auto ad = std::make_unique<FakeAd>(this, format);
    slot = ad.get();
    return ad;
  }
  std::mutex mutex_;
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> raisingThreads;
};

inline void FakeAd::Load(const engine::sdk::AdRequest&) {
  loadTimes.push_back(engine::Time::Now());
  if (network_->outcome == FakeAdNetwork::Outcome::Fill) RaiseLoaded();
  if (network_->outcome == FakeAdNetwork::Outcome::Fail) RaiseFailedToLoad("No fill");
}

inline void FakeAd::Show() {
  ++shows;
  if (format_ != AdFormat::Banner) SetLoaded(false);  // a full-screen ad is used up by its show
}

inline void FakeAd::RaiseLoaded() {
  auto cb = callbacks_.onLoaded;
  network_->Raise([this, cb] {
    SetLoaded(true);
    if (cb) cb();
  });
}

inline void FakeAd::RaiseFailedToLoad(const std::string& message) {
  auto cb = callbacks_.onFailedToLoad;
  network_->Raise([cb, message] {
    if (cb) cb(AdError{message});
  });
}

inline void FakeAd::RaiseOpening() { network_->Raise(callbacks_.onOpening); }
inline void FakeAd::RaiseClosed() { network_->Raise(callbacks_.onClosed); }
inline void FakeAd::RaiseReward() { network_->Raise(callbacks_.onUserEarnedReward); }
inline void FakeAd::RaiseFailedToShow(const std::string& message) {
  auto cb = callbacks_.onFailedToShow;
  network_->Raise([cb, message] {
    if (cb) cb(AdError{message});
  });
}

// Records each event as text: "design <name>", "design <name> [values]",
// "progression <status> <level> [score]", "ad <action> <type> <sdk> <placement>".
class RecordingAnalytics final : public engine::sdk::AnalyticsService {
 public:
  bool Start(const engine::sdk::AnalyticsKeys& k, bool consent) override {
    keys = k;
    ++starts;
    return started = consent;
  }
  bool IsStarted() const override { return started; }
  void DesignEvent(std::string_view name, const engine::sdk::EventProperties& properties) override {
    std::string line = "design " + std::string(name);
    for (const auto& [k, v] : properties) line += " " + k + "=" + v;
    events.push_back(line);
  }
  void DesignEvent(std::string_view name, const engine::sdk::EventValues& values) override {
    std::string line = "design " + std::string(name);
    for (double v : values) line += " " + std::to_string(static_cast<int>(v));
    events.push_back(line);
  }
  void ProgressionEvent(engine::sdk::ProgressionStatus status, std::string_view level,
                        std::optional<int> score) override {
    std::string line = "progression " + std::string(engine::sdk::ProgressionStatusName(status)) + " " + std::string(level);
    if (score) line += " " + std::to_string(*score);
    events.push_back(line);
  }
  void AdEvent(engine::sdk::AdAction action, engine::sdk::AdType type, std::string_view sdkName,
               std::string_view placement) override {
    events.push_back("ad " + std::string(engine::sdk::AdActionName(action)) + " " +
                     std::string(engine::sdk::AdTypeName(type)) + " " + std::string(sdkName) + " " +
                     std::string(placement));
  }

  // The events whose text starts with prefix ("design ", "ad ").
  std::vector<std::string> With(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  std::vector<std::string> events;
  engine::sdk::AnalyticsKeys keys;
  bool started = false;
  int starts = 0;
};

// Every case: an empty scene and store, the clock at zero, a fresh bundle,
// ads enabled in the settings, the committed assets, the fake network and the
// recording analytics.
class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 64;  // exact in binary, so counted-down times land exactly

  void SetUp() override {
    ResetAll();
    settings = std::make_shared<Zentor::Bundles::Internal::SDKBundleSettings>();
    settings->enableAds = true;
    settings->androidRewardAdUnitID = "unit-rewarded";
    settings->androidInterstitialAdUnitID = "unit-interstitial";
    settings->androidBannerAdUnitID = "unit-banner";
    Zentor::Bundles::SDKBundle::UseSettings(settings);
    auto a = std::make_unique<RecordingAnalytics>();
    analytics = a.get();
    engine::sdk::Services::SetAnalytics(std::move(a));
    auto n = std::make_unique<FakeAdNetwork>();
    network = n.get();
    engine::sdk::Services::SetAds(std::move(n));
  }
  void TearDown() override {
    if (network) network->Settle();  // no callback thread may outlive the ads it raises for
    ResetAll();
  }

  static void ResetAll() {
    engine::test::ResetScene();
    engine::Store::Get().DeleteAll();
    Zentor::Bundles::Internal::AnalyticsServiceWrapper::Reset();
    Zentor::Bundles::Internal::AnalyticsManager::Reset();
    Zentor::Bundles::Internal::ZentorLog::Reset();
    Zentor::Bundles::SDKBundle::UseSettings(nullptr);
    engine::sdk::Services::Reset();
    engine::Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
  }

  static AdManager* Ads() { return AdManager::Instance(); }
  static AdsHandler* Handler() { return AdsHandler::Instance(); }

  // The analytics service started with consent, so events go straight out.
  void StartAnalytics() { Zentor::Bundles::Internal::AnalyticsManager::Initialize(*settings, true); }

  static void Frames(int count, float dt = DT) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(dt);
  }
  static void RunFor(float seconds, float dt = DT) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  std::shared_ptr<Zentor::Bundles::Internal::SDKBundleSettings> settings;
  RecordingAnalytics* analytics = nullptr;
  FakeAdNetwork* network = nullptr;
};

}  // namespace ads_test
