// The simulated ad network: fills, failures and rewards as set, callbacks on a
// thread of its own, and shows that go through the presenter on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/sdk/OverlayAdPresenter.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/TimedAdPresenter.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

namespace engine::sdk {
namespace {

// Records each callback on the main thread, through a queue, with the thread it came from.
class SimulatedAdNetworkTest : public test::SceneFixture {
 protected:
  // Seeding with a fixed number makes the draws from Random repeat from run to run.
  void SetUp() override {
    SceneFixture::SetUp();
    Random::Seed(7);
  }

  // Replaces the presenter and the network together, so a test can call it again for other
  // settings. The presenter is shared with the network, which lets the test ask it whether an ad
  // is playing.
  void Make(std::string_view settings) {
    presenter = std::make_shared<TimedAdPresenter>();
    network = std::make_unique<SimulatedAdNetwork>(ParseSimulatedAdSettings(settings), presenter);
  }
  // The callbacks are given by position, so their order here has to follow the order of the
  // members of AdCallbacks. The text is captured by value because the lambdas outlive this call.
  AdCallbacks Recording() {
    auto note = [this](std::string what) {
      return [this, what] { Post(what); };
    };
    auto noteError = [this](std::string what) {
      return [this, what](const AdError& e) { Post(what + ": " + e.message); };
    };
    return {note("loaded"),  noteError("failed to load"), note("opening"),
            note("closed"), noteError("failed to show"), note("reward")};
  }
  // The thread id is taken before posting: inside the task it would be the id of the draining
  // thread. The two vectors are touched only by the drained tasks and the test itself, so they
  // need no lock.
  void Post(const std::string& what) {
    auto id = std::this_thread::get_id();
    queue.Post([this, what, id] {
      events.push_back(what);
      threads.push_back(id);
    });
  }
  // Runs frames, draining after each, until count events have arrived (at most 10 s of game time).
  void WaitFor(size_t count, float frameTime = 1.0f / 60) {
    // 600 frames of 1/60 s make the 10 s. More events than asked for may arrive in the last drain,
    // so the check below is for at least count.
    for (int i = 0; i < 600 && events.size() < count; ++i) {
      FrameLoop::Get().Tick(frameTime);
      queue.Drain();
    }
    ASSERT_GE(events.size(), count);
  }

  // Declared before the network and so destroyed after it: a callback posted while the network
  // shuts down still finds its queue.
  MainThreadQueue queue;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  std::shared_ptr<TimedAdPresenter> presenter;
  std::unique_ptr<SimulatedAdNetwork> network;
};

TEST_F(SimulatedAdNetworkTest, InitialisationAndLoadsCompleteOnTheNetworksOwnThread) {
  Make("latency=0.5");
  network->Initialize([this] { Post("initialised"); });
  auto ad = network->CreateRewardedAd("unit");
  ad->SetCallbacks(Recording());
  EXPECT_FALSE(ad->IsLoaded());
  ad->Load({});
  WaitFor(1);
  EXPECT_EQ(events, (std::vector<std::string>{"initialised"}));
  // The latency runs on the game's unscaled clock, so a run replays frame for frame.
  Frames(28, 1.0f / 60);
  // Those 28 frames are about 0.47 s, short of the 0.5 s latency.
  queue.Drain();
  EXPECT_FALSE(ad->IsLoaded());
  WaitFor(2);
  // The tolerance is one and a half frames, 0.025 s, so the load has to finish within about a
  // frame of its latency.
  EXPECT_NEAR(Time::UnscaledNow(), 0.5f, 1.5f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded"}));
  EXPECT_TRUE(ad->IsLoaded());
  for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdPlaysForItsLengthThenRewardsThenCloses) {
  Make("latency=0,length=2");
  auto ad = network->CreateRewardedAd("unit");
  ad->SetCallbacks(Recording());
  ad->Load({});
  WaitFor(1);
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // used up by its show
  EXPECT_TRUE(presenter->IsPresenting());
  WaitFor(2);
  EXPECT_EQ(events.back(), "opening");
  Frames(110, 1.0f / 60);  // 1.83 s
  queue.Drain();
  EXPECT_TRUE(presenter->IsPresenting());
  WaitFor(4, 1.0f / 60);
  EXPECT_FALSE(presenter->IsPresenting());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, SettingsDecideFillShowFailureAndReward) {
  // Chances of 0 and 1 leave nothing to the draw, so each row has one certain outcome. The last
  // row shows that an interstitial gives no reward even with reward=1.
  struct Case {
    const char* settings;
    AdFormat format;
    std::vector<std::string> expected;
  } cases[] = {
      {"latency=0,fill=0", AdFormat::Rewarded, {"failed to load: No fill", "failed to show: Ad not loaded"}},
      {"latency=0,fail=1", AdFormat::Rewarded, {"loaded", "failed to show: Simulated show failure"}},
      {"latency=0,reward=0,length=0", AdFormat::Rewarded, {"loaded", "opening", "closed"}},
      {"latency=0,reward=1,length=0", AdFormat::Interstitial, {"loaded", "opening", "closed"}},
  };
  for (const auto& c : cases) {
    events.clear();
    Make(c.settings);
    // The ad lives for one pass of the loop, so it is gone before the next Make replaces its
    // network.
    auto ad = c.format == AdFormat::Rewarded ? network->CreateRewardedAd("u") : network->CreateInterstitialAd("u");
    ad->SetCallbacks(Recording());
    ad->Load({});
    WaitFor(1);
    // Called after a failed load too: the first row expects that show to be refused with an error
    // of its own.
    ad->Show();
    WaitFor(c.expected.size(), 1.0f / 60);
    EXPECT_EQ(events, c.expected) << c.settings;
  }
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdAtATimeAndOneLoadAtATime) {
  Make("latency=0,length=5");
  auto first = network->CreateInterstitialAd("a");
  auto second = network->CreateRewardedAd("b");
  first->SetCallbacks(Recording());
  second->SetCallbacks(Recording());
  first->Load({});
  second->Load({});
  WaitFor(2);
  first->Show();
  // The first ad runs for 5 s, so this show is refused while it is still up.
  second->Show();
  WaitFor(4);
  EXPECT_EQ(events[2], "opening");
  EXPECT_EQ(events[3], "failed to show: Another ad is showing");
  EXPECT_TRUE(second->IsLoaded());  // a refused show does not use the ad up

  // 30 s is longer than WaitFor runs, so the first load cannot finish and the one event to arrive
  // is the refusal of the second.
  Make("latency=30");
  auto slow = network->CreateRewardedAd("c");
  events.clear();
  slow->SetCallbacks(Recording());
  slow->Load({});
  slow->Load({});
  WaitFor(1);
  EXPECT_EQ(events, (std::vector<std::string>{"failed to load: Load already in progress"}));
}

TEST_F(SimulatedAdNetworkTest, ABannerShowsOnceLoadedAndATapOpensAndClosesIt) {
  // The overlay presenter is used here because the tap needs a real button in the scene.
  auto overlay = std::make_shared<OverlayAdPresenter>();
  network = std::make_unique<SimulatedAdNetwork>(ParseSimulatedAdSettings("latency=0"), overlay);
  auto banner = network->CreateBannerView("u", BannerSize::Standard, BannerPosition::Bottom);
  banner->SetCallbacks(Recording());
  banner->Show();
  EXPECT_FALSE(overlay->IsBannerVisible());
  banner->Load({});
  WaitFor(1);
  banner->Show();
  EXPECT_TRUE(overlay->IsBannerVisible());
  GameObject* strip = GameObject::Find(std::string(OverlayAdPresenter::BANNER_NAME) + "/Strip");
  ASSERT_NE(strip, nullptr);
  // One tap reports both opening and closed, which makes three events with the load.
  strip->GetComponent<ui::Button>()->Click();
  WaitFor(3);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  banner->Hide();
  EXPECT_FALSE(overlay->IsBannerVisible());
}

TEST_F(SimulatedAdNetworkTest, NoCallbackArrivesAfterTheAdIsDestroyed) {
  Make("latency=0.05");
  auto ad = network->CreateRewardedAd("u");
  ad->SetCallbacks(Recording());
  // A second ad, kept, shows that the frames below do release the loads' callbacks.
  auto kept = network->CreateRewardedAd("k");
  // Atomic because the callback sets it directly on the network's thread, not through the queue,
  // while the test reads it here.
  std::atomic<bool> keptLoaded = false;
  AdCallbacks keptCallbacks;
  keptCallbacks.onLoaded = [&keptLoaded] { keptLoaded = true; };
  kept->SetCallbacks(keptCallbacks);
  ad->Load({});
  kept->Load({});
  // Destroyed with its load still pending, 0.05 s before the callback would be due.
  ad.reset();
  Frames(10, 1.0f / 60);  // past the latency
  queue.Drain();
  EXPECT_TRUE(keptLoaded);
  kept.reset();
  network.reset();  // joins the thread once its last ad is gone
  // Without this last drain, a callback posted before the join would sit in the queue and the
  // check below would miss it.
  queue.Drain();
  EXPECT_TRUE(events.empty());
}

TEST(MainThreadQueueTest, TasksPostedFromManyThreadsRunOnTheDrainingThreadInEachThreadsOrder) {
  MainThreadQueue queue;
  // Needs no lock: the posting threads only queue the tasks, and the appends run in Drain on this
  // thread.
  std::vector<std::pair<int, int>> ran;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&queue, &ran, t] {
      for (int i = 0; i < 100; ++i) queue.Post([&ran, t, i] { ran.push_back({t, i}); });
    });
  for (auto& t : threads) t.join();
  // All 400 still wait, so none was run by the thread that posted it.
  EXPECT_EQ(queue.Pending(), 400u);
  EXPECT_EQ(queue.Drain(), 400);
  int next[4] = {};
  // The threads may interleave freely, but each one's numbers must run 0, 1, 2 and so on: after
  // five tasks of thread 2, next[2] is 5 and its next task must carry 5.
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++);
  // A task posted while draining waits for the next drain.
  queue.Post([&] { queue.Post([&] { ran.clear(); }); });
  // Running the new task in the same drain would return 2, and a task that posts itself again
  // would keep the drain from ending.
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(queue.Pending(), 1u);
}

}  // namespace
}  // namespace engine::sdk
