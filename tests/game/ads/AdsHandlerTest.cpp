// The ads handler: request spacing and back-off, one pending load per format,
// banners asked for before they load, and callbacks from the network's own
// threads reaching the game only on the main thread.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

using Zentor::Bundles::Internal::RequestType;
using Zentor::Bundles::Internal::WaitRequest;

// Cases drive the real handler against the fake network one tick at a time. Outcome stays Manual
// unless a case changes it, so a load hangs until the test raises its callback, and the handler
// acts on that callback in a later Frames or RunFor.
class AdsHandlerTest : public AdsFixture {
 protected:
  // Turns n request times into n - 1 intervals: {0, 1, 3} gives {1, 2}. The loop starts at the
  // second entry, so an empty list or a single time gives no gaps.
  static std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
};

TEST_F(AdsHandlerTest, AfterInitEverySlotIsReadySoTheFirstRequestsGoOutWhenTheNetworkIsUp) {
  engine::LogCapture log;
  StartAnalytics();
  Handler()->Init();
  EXPECT_TRUE(log.Contains("【Ads Initialized】"));
  for (RequestType type : {RequestType::Inter, RequestType::Reward, RequestType::Banner})
    EXPECT_TRUE(Handler()->IsReadyRequest(type));
  EXPECT_TRUE(network->interstitial->loadTimes.empty());  // nothing before the network reports in

  // The fake runs the completion callback as soon as Initialize is called, yet the loads are
  // expected only after a tick, because the handler takes network callbacks in on a frame.
  Frames(1);
  EXPECT_TRUE(log.Contains("【 MobileAds Initialize"));
  EXPECT_EQ(network->interstitial->loadTimes.size(), 1u);
  EXPECT_EQ(network->rewarded->loadTimes.size(), 1u);
  EXPECT_TRUE(network->banner->loadTimes.empty());  // a banner loads on its first show
  EXPECT_TRUE(log.Contains("【RequestInterAD"));
  EXPECT_TRUE(log.Contains("【RequestRewardAD】"));
  // Compares the whole list, so the interstitial has to be requested before the rewarded ad, and a
  // stray banner request would fail here too.
  EXPECT_EQ(analytics->With("ad "), (std::vector<std::string>{
                                        "ad request interstitial mediation ad_Total_Interstitial_Request",
                                        "ad request rewarded_video mediation ad_Total_Reward_Request",
                                    }));
}

TEST_F(AdsHandlerTest, UnderANetworkThatAlwaysFailsRequestsAreSpacedOneTwoThreeFiveNineSeventeenSeconds) {
  network->outcome = FakeAdNetwork::Outcome::Fail;
  Handler()->Init();
  // The gaps add up to 37 s, so requests fall near 0, 1, 3, 6, 11, 20 and 37 s. The extra half
  // second lets the last one go out without reaching an eighth.
  RunFor(1 + 2 + 3 + 5 + 9 + 17 + 0.5f);
  // Each gap is one second of spacing plus a back-off of 0, 1, 2, 4, 8 and then 16 s.
  const std::vector<float> expected = {1, 2, 3, 5, 9, 17};
  for (FakeAd* ad : {network->interstitial, network->rewarded}) {
    std::vector<float> gaps = Gaps(ad->loadTimes);
    ASSERT_EQ(gaps.size(), expected.size()) << engine::sdk::AdFormatName(ad->Format());
    // Requests go out on ticks, so a gap may be off by one frame.
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], DT) << "gap " << i;
  }
  EXPECT_EQ(Handler()->Slot(RequestType::Reward)->RequestCount(), 7);
}

TEST_F(AdsHandlerTest, ASuccessfulLoadClearsTheBackOff) {
  Handler()->Init();
  Frames(1);
  FakeAd* rewarded = network->rewarded;
  // Each round reports a failure, ticks once to deliver it, then waits out the slot. waitTime is
  // read again every round because the back-off grows with each failure.
  for (int i = 0; i < 3; ++i) {
    rewarded->RaiseFailedToLoad("No fill");
    Frames(1);
    RunFor(Handler()->Slot(RequestType::Reward)->waitTime + DT);
  }
  // Guards the check below: without a count above zero, the reset to 0 would prove nothing.
  ASSERT_EQ(Handler()->Slot(RequestType::Reward)->RequestCount(), 3);
  rewarded->RaiseLoaded();
  Frames(1);
  const WaitRequest* slot = Handler()->Slot(RequestType::Reward);
  EXPECT_EQ(slot->RequestCount(), 0);
  EXPECT_TRUE(slot->IsReadyRequest());
}

// The back-off must hold even when the failure arrives after the spacing has run out.
TEST_F(AdsHandlerTest, AFailureReportedLateStillDelaysTheNextRequestByItsBackOff) {
  Handler()->Init();
  Frames(1);  // first request at once
  FakeAd* inter = network->interstitial;
  // Longer than the one second of spacing, so the slot is already idle when the failure arrives.
  RunFor(1.5f);
  inter->RaiseFailedToLoad("timeout");  // first failure: no back-off yet
  Frames(1);
  ASSERT_EQ(inter->loadTimes.size(), 2u);
  RunFor(1.5f);
  inter->RaiseFailedToLoad("timeout");  // second failure: 1 s of back-off on an idle slot
  Frames(1);
  // The spacing ran out half a second ago, so only the new back-off can be holding this request. A
  // handler that measured its delay from the last request would load here.
  EXPECT_EQ(inter->loadTimes.size(), 2u);
  RunFor(1);
  ASSERT_EQ(inter->loadTimes.size(), 3u);
  // 1.5 s until the failure plus 1 s of back-off gives 2.5 s. Two frames of slack cover the tick
  // that delivers the failure and the tick on which the wait ends.
  EXPECT_NEAR(inter->loadTimes[2] - inter->loadTimes[1], 1.5f + 1.0f, 2 * DT);
}

TEST_F(AdsHandlerTest, AnInterstitialThatFailsToShowIsReplacedByANewLoad) {
  engine::LogCapture log;
  AdManager::Instance()->Init();
  Frames(1);
  // The ad has to be loaded, and a frame has to deliver that news, before the manager will show
  // it.
  network->interstitial->RaiseLoaded();
  Frames(1);
  int failures = 0;
  Handler()->OnInterFailedToShowEvent.Add([&] { ++failures; });
  AdManager::Instance()->ShowInterstitialAD();
  ASSERT_EQ(network->interstitial->shows, 1);
  network->interstitial->RaiseFailedToShow("Simulated show failure");
  Frames(1);
  EXPECT_TRUE(log.Contains("【HandleOnAdFailedToShow event received with message: Simulated show failure"));
  EXPECT_EQ(failures, 1);
  // Only a few frames have passed since the first load, well under the one second of spacing. The
  // reload can go out this early because the successful load cleared the slot.
  EXPECT_EQ(network->interstitial->loadTimes.size(), 2u);
}

TEST_F(AdsHandlerTest, TwoLoadCallsInOneFrameStartOneDelayedLoad) {
  Handler()->Init();
  Frames(1);
  ASSERT_EQ(network->rewarded->loadTimes.size(), 1u);
  Handler()->LoadRewardAD();
  Handler()->LoadRewardAD();
  Handler()->ShowRewardAD();  // not loaded: only asks for a load
  // Three seconds is well past the spacing, so a second queued load would have had time to show up
  // in the count.
  RunFor(3);
  EXPECT_EQ(network->rewarded->loadTimes.size(), 2u);
  EXPECT_EQ(network->rewarded->shows, 0);
}

TEST_F(AdsHandlerTest, ABannerAskedForBeforeItLoadedIsShownOnceItLoads) {
  engine::LogCapture log;
  Handler()->Init();
  int shownEvents = 0;
  Handler()->OnBannerShownEvent.Add([&] { ++shownEvents; });
  Frames(1);
  Handler()->ShowBanner();
  EXPECT_TRUE(Handler()->isWaitShowBanner);
  // The load goes out inside ShowBanner itself, with no tick in between.
  ASSERT_EQ(network->banner->loadTimes.size(), 1u);
  EXPECT_EQ(network->banner->shows, 0);

  network->banner->RaiseLoaded();
  Frames(1);
  EXPECT_TRUE(Handler()->IsBannerLoad());
  EXPECT_EQ(network->banner->shows, 1);
  EXPECT_EQ(shownEvents, 1);
  // The flag is used up by this show, so it cannot trigger another one when the banner next loads.
  EXPECT_FALSE(Handler()->isWaitShowBanner);
  EXPECT_TRUE(log.Contains("【HandleBannerAdLoaded event received"));
  EXPECT_TRUE(log.Contains("【bannerAD show"));
}

TEST_F(AdsHandlerTest, HidingABannerBeforeItLoadsCancelsTheShowAndTheNextShowLoadsAgain) {
  Handler()->Init();
  Frames(1);
  Handler()->ShowBanner();
  Handler()->HideBanner();
  network->banner->RaiseLoaded();
  Frames(1);
  // The load was already under way and still completes, so the banner ends up loaded but not
  // shown. Hiding withdraws only the wish to show it.
  EXPECT_EQ(network->banner->shows, 0);
  EXPECT_TRUE(Handler()->IsBannerLoad());

  Handler()->ShowBanner();  // loaded: shows at once
  EXPECT_EQ(network->banner->shows, 1);
  Handler()->HideBanner();
  // The fake's Hide just counts calls and leaves its ad loaded, so this false comes from the
  // handler's own state: a banner hidden after a show must be loaded again.
  EXPECT_FALSE(Handler()->IsBannerLoad());
  RunFor(1.1f);  // past the banner slot's spacing
  Handler()->ShowBanner();
  Frames(1);
  EXPECT_EQ(network->banner->loadTimes.size(), 2u);
  // Still one show, because the second load has not been answered yet.
  EXPECT_EQ(network->banner->shows, 1);
}

TEST_F(AdsHandlerTest, EveryCallbackIsLoggedReportedAndReRaisedInOrder) {
  engine::LogCapture log;
  StartAnalytics();
  Handler()->Init();
  std::vector<std::string> raised;
  AdsHandler* h = Handler();
  h->OnRVLoadSucceedEvent.Add([&] { raised.push_back("RVLoadSucceed"); });
  h->OnRVShownEvent.Add([&] { raised.push_back("RVShown"); });
  h->OnRVRewardUserEvent.Add([&] { raised.push_back("RVRewardUser"); });
  h->OnRVCloseEvent.Add([&] { raised.push_back("RVClose"); });
  h->OnRVFailedToShowEvent.Add([&] { raised.push_back("RVFailedToShow"); });
  h->OnInterLoadFailEvent.Add([&] { raised.push_back("InterLoadFail"); });
  Frames(1);
  // Drops the request events of the first frame, so the list below starts with the callbacks.
  analytics->events.clear();

  FakeAd* rv = network->rewarded;
  // All six callbacks are raised before the next tick. They wait together and one frame delivers
  // them, which is what makes their order checkable, across both formats.
  rv->RaiseLoaded();
  network->interstitial->RaiseFailedToLoad("No fill");
  rv->RaiseOpening();
  rv->RaiseReward();
  rv->RaiseClosed();
  rv->RaiseFailedToShow("Ad not loaded");
  Frames(1);

  EXPECT_EQ(raised, (std::vector<std::string>{"RVLoadSucceed", "InterLoadFail", "RVShown", "RVRewardUser", "RVClose",
                                              "RVFailedToShow"}));
  for (const char* line : {"【HandleRewardedAdLoaded event received",
                           "【HandleOnAdFailedToLoad event received with message: No fill",
                           "【HandleRewardedAdOpening event received", "【HandleUserEarnedReward event received",
                           "【HandleRewardedAdClosed event received",
                           "【HandleRewardedAdFailedToShow event received with message: Ad not loaded"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // The reload request sits between the close and the failed show, so it is the close that starts
  // it. The interstitial's failed load leaves no line, and its retry is still held back by the
  // spacing.
  EXPECT_EQ(analytics->With("ad "), (std::vector<std::string>{
                                        "ad loaded rewarded_video mediation ad_Total_Reward_Loaded",
                                        "ad show rewarded_video mediation ad_Total_Reward_Showed",
                                        "ad reward_received rewarded_video mediation ad_Total_Reward_Displayed",
                                        "ad undefined rewarded_video mediation ad_Total_Reward_Closed",
                                        // the load cleared the spacing, so the reload goes out at once
                                        "ad request rewarded_video mediation ad_Total_Reward_Request",
                                        "ad failed_show rewarded_video mediation Ad not loaded",
                                    }));
}

// Run this one under ThreadSanitizer too: the callbacks really race the main thread.
TEST_F(AdsHandlerTest, CallbacksRaisedOnTheNetworksThreadsReachTheGameOnlyOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // Set before Init, so that even the initialization callback arrives from another thread.
  network->fromThread = true;
  network->outcome = FakeAdNetwork::Outcome::Fill;
  AdManager::Instance()->Init();
  AdsHandler* h = Handler();
  // Has no lock on purpose: it is correct only while every handler runs on the main thread, and
  // ThreadSanitizer would report a handler that did not.
  std::vector<std::thread::id> seen;
  for (auto* event : {&h->OnADInitEvent, &h->OnInterLoadSucceedEvent, &h->OnRVLoadSucceedEvent, &h->OnRVShownEvent,
                      &h->OnRVRewardUserEvent, &h->OnRVCloseEvent})
    event->Add([&] { seen.push_back(std::this_thread::get_id()); });

  // Frames run while the network's threads call back; then each frame waits
  // for the threads started so far, so a slow machine still gets there.
  for (int i = 0; i < 50 && !h->IsRewardADReady(); ++i) {
    Frames(1);
    std::this_thread::yield();
  }
  // Settle joins the threads started so far, so their callbacks are queued before the tick that
  // delivers them. It repeats because a tick can start new loads, and with them new threads.
  for (int i = 0; i < 20 && !(h->IsRewardADReady() && AdManager::Instance()->IsInterstitialADReady()); ++i) {
    network->Settle();
    Frames(1);
  }
  network->Settle();
  Frames(1);
  ASSERT_TRUE(h->IsRewardADReady());
  ASSERT_TRUE(AdManager::Instance()->IsInterstitialADReady());

  std::vector<std::thread::id> done;
  AdManager::Instance()->ShowRewardAD("Key", [&] { done.push_back(std::this_thread::get_id()); });
  // Each callback gets a thread of its own, so the three may arrive in any order. The checks below
  // therefore look at threads and counts, not at sequence.
  network->rewarded->RaiseOpening();
  network->rewarded->RaiseReward();
  network->rewarded->RaiseClosed();
  size_t before = seen.size();
  // After the join all three callbacks have finished raising, so an unchanged count shows they
  // were queued rather than run on the spot.
  network->Settle();
  EXPECT_EQ(seen.size(), before) << "a callback reached the game before the next frame";
  RunFor(0.2f);

  auto raising = network->RaisingThreads();
  // With no raising threads recorded, the loop below would pass without checking anything.
  ASSERT_FALSE(raising.empty());
  for (auto id : raising) EXPECT_NE(id, mainThread);
  EXPECT_GE(seen.size(), 5u);
  for (auto id : seen) EXPECT_EQ(id, mainThread);
  // The reward callback must run exactly once, whichever order the opening, reward and close came
  // in.
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], mainThread);
}

}  // namespace
}  // namespace ads_test
