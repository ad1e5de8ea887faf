// The game's ad flows: the design events of a rewarded flow and the delayed
// reward, the view counter, the interstitial interval, skips and removal, and
// rewards that must be paid once and only for their own show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/frame/LocalSave.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

// Plays the ad network by hand: a test raises loaded, reward, closed or failure itself, then runs
// frames so that the manager can react. Analytics are started after the base set-up, and their
// recorded events are what most flows are checked against.
class AdManagerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    StartAnalytics();
  }
  // Leaves a rewarded ad and an interstitial ready to show. The events of starting up are cleared
  // last, so a test can compare the whole list with what its own calls sent.
  void InitWithLoadedAds() {
    Ads()->Init();
    Frames(1);  // the network reports in; the first loads go out
    network->rewarded->RaiseLoaded();
    network->interstitial->RaiseLoaded();
    Frames(1);
    analytics->events.clear();
  }
  // One whole rewarded view that earns its reward; the reward action has run when it returns.
  void WatchRewarded(const std::string& placement, std::function<void()> done = {}) {
    // A view uses up the loaded ad, so a test that watches several in a row needs a fresh one
    // before the next show.
    if (!Ads()->IsRewardADReady()) {
      RunFor(1.1f);  // past the slot's spacing, so the reload goes out
      network->rewarded->RaiseLoaded();
      Frames(1);
    }
    Ads()->ShowRewardAD(placement, std::move(done));
    network->rewarded->RaiseOpening();
    network->rewarded->RaiseReward();
    network->rewarded->RaiseClosed();
    // Longer than the 0.1 s by which the reward action is delayed.
    RunFor(0.2f);
  }
  std::vector<std::string> Designs() const { return analytics->With("design "); }
};

TEST_F(AdManagerTest, ARewardedFlowSendsItsDesignEventsInOrder) {
  InitWithLoadedAds();
  int done = 0;
  Ads()->ShowRewardAD("Key", [&] { ++done; });
  // Checked before any frame runs: the click and showed events go out within the call itself,
  // without waiting for the network to report an opening.
  EXPECT_EQ(Designs(), (std::vector<std::string>{"design ad_Key_Reward_Click", "design ad_Reward_Click",
                                                 "design ad_Key_Reward_Showed"}));
  EXPECT_EQ(network->rewarded->shows, 1);
  EXPECT_EQ(Ads()->AdName, "Key");

  network->rewarded->RaiseOpening();
  network->rewarded->RaiseReward();
  network->rewarded->RaiseClosed();
  RunFor(0.2f);
  EXPECT_EQ(Designs(), (std::vector<std::string>{"design ad_Key_Reward_Click", "design ad_Reward_Click",
                                                 "design ad_Key_Reward_Showed", "design ad_Reward_Count_1",
                                                 "design ad_Key_Reward_Done"}));
  EXPECT_EQ(done, 1);
  // The placement name lasts as long as its flow and is empty again once the reward has been paid.
  EXPECT_FALSE(Ads()->AdName.has_value());
}

TEST_F(AdManagerTest, TheRewardActionRunsATenthOfASecondAfterTheRewardAndRestartsTheInterval) {
  InitWithLoadedAds();
  // -1 stands for "has not happened", as game time is never negative here.
  float rewardAt = -1, doneAt = -1;
  AdsHandler::Instance()->OnRVRewardUserEvent.Add([&] { rewardAt = engine::Time::Now(); });
  Ads()->ShowRewardAD("CLAIMx3", [&] { doneAt = engine::Time::Now(); });
  network->rewarded->RaiseReward();
  Frames(1);
  ASSERT_GE(rewardAt, 0);
  // One frame after the reward the event has fired but the action is still waiting.
  EXPECT_LT(doneAt, 0);
  ASSERT_TRUE(Ads()->isReadyInterTime);
  RunFor(0.25f);
  ASSERT_GE(doneAt, 0);
  EXPECT_GE(doneAt - rewardAt, 0.1f);
  // The delay can end between two frames, so the action may run up to one frame late, but no
  // later.
  EXPECT_LT(doneAt - rewardAt, 0.1f + DT);
  // It was true just before the delay ran out: paying the reward restarts the wait for
  // interstitials.
  EXPECT_FALSE(Ads()->isReadyInterTime);
}

TEST_F(AdManagerTest, ARewardThatArrivesWhileTheGameIsPausedIsPaidOnlyOnceTimeRunsAgain) {
  InitWithLoadedAds();
  int paid = 0;
  Ads()->ShowRewardAD("Sign_DOUBLE", [&] { ++paid; });
  // At scale 0 game time stands still, so the delay of the reward cannot run out however many
  // frames pass. The reward is held back, not lost: it is paid once the scale is 1 again.
  engine::Time::SetTimeScale(0);  // the pause screen
  network->rewarded->RaiseReward();
  network->rewarded->RaiseClosed();
  RunFor(2.0f);
  EXPECT_EQ(paid, 0) << "nothing happens behind the pause screen";
  engine::Time::SetTimeScale(1);
  RunFor(0.25f);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, CountEventsGoOutAtTheFirstFifthAndTenthViewOnly) {
  InitWithLoadedAds();
  // Twelve views go past the last milestone, which shows that nothing is sent for 11 and 12
  // either.
  for (int i = 0; i < 12; ++i) WatchRewarded("GET_ANGEL_COINS");
  std::vector<std::string> counts;
  for (const auto& e : Designs())
    if (e.find("ad_Reward_Count_") != std::string::npos) counts.push_back(e);
  EXPECT_EQ(counts, (std::vector<std::string>{"design ad_Reward_Count_1", "design ad_Reward_Count_5",
                                              "design ad_Reward_Count_10"}));
  EXPECT_EQ(Ads()->PlayerAdCount(), 12);
  EXPECT_EQ(game::LocalSave::GetInt("PLAYER_AD_COUNT", 0), 12);
}

TEST_F(AdManagerTest, TheCountGoesOnFromTheStoredValue) {
  // With 4 stored, the first view is the fifth and sends its event; the second is the sixth and
  // sends none.
  game::LocalSave::SetInt("PLAYER_AD_COUNT", 4);
  InitWithLoadedAds();
  WatchRewarded("Oil_FREE");
  WatchRewarded("Oil_FREE");
  EXPECT_EQ(analytics->With("design ad_Reward_Count_"), (std::vector<std::string>{"design ad_Reward_Count_5"}));
}

TEST_F(AdManagerTest, WithoutALoadedAdNothingRunsAndTwoNotLoadEventsRecordIt) {
  // Init without a loaded report, so the slot is empty when the show is asked for.
  Ads()->Init();
  Frames(1);
  analytics->events.clear();
  int calls = 0;
  // Both actions add to the same counter: a show without an ad must run neither the reward nor the
  // failure action.
  Ads()->ShowRewardAD("Angel_FREE", [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(Designs(), (std::vector<std::string>{"design ad_Angel_FREE_Reward_Click", "design ad_Reward_Click",
                                                 "design ad_Reward_Not_Load", "design ad_Angel_FREE_Reward_Not_Load"}));
  EXPECT_EQ(network->rewarded->shows, 0);
  // A stray outcome afterwards finds no flow and pays nothing.
  network->rewarded->RaiseReward();
  network->rewarded->RaiseFailedToShow("x");
  RunFor(0.2f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Ads()->PlayerAdCount(), 0);
}

TEST_F(AdManagerTest, AFailedShowRunsTheFailureActionOnceAndNeverTheReward) {
  engine::LogCapture log;
  InitWithLoadedAds();
  int done = 0, failed = 0;
  Ads()->ShowRewardAD("Continue", [&] { ++done; }, [&] { ++failed; });
  // The failure ends the flow. What the network raises after it finds nothing to belong to and
  // leaves just a warning in the log.
  network->rewarded->RaiseFailedToShow("Simulated show failure");
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Designs().back(), "design ad_Continue_Reward_Showed_Failed");
  // A reward reported for the failed show is not paid.
  network->rewarded->RaiseReward();
  network->rewarded->RaiseFailedToShow("again");
  RunFor(0.2f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Ads()->PlayerAdCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "【Reward ignored: no rewarded ad in progress"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "【Reward show failure ignored: no rewarded ad in progress"));
}

TEST_F(AdManagerTest, ARewardReportedTwiceIsPaidAndCountedOnce) {
  InitWithLoadedAds();
  int done = 0;
  Ads()->ShowRewardAD("GET!", [&] { ++done; });
  network->rewarded->RaiseReward();
  // Raised again before any frame has run, so both reports are waiting together; the second must
  // not pay, count or send a second done event.
  network->rewarded->RaiseReward();
  RunFor(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Ads()->PlayerAdCount(), 1);
  EXPECT_EQ(analytics->With("design ad_GET!_Reward_Done").size(), 1u);
}

TEST_F(AdManagerTest, ANewFlowStartedWithinTheDelayKeepsItsOwnRewardAction) {
  InitWithLoadedAds();
  int doneA = 0, doneB = 0;
  Ads()->ShowRewardAD("Angel_FREE", [&] { ++doneA; });
  network->rewarded->RaiseReward();
  Frames(1);
  network->rewarded->RaiseLoaded();  // a fresh ad arrives at once
  Frames(1);
  // The first flow's reward is still pending here. If the delayed action were looked up when the
  // delay ends, the new flow's action would run in its place; the checks below expect A paid and B
  // still waiting for its own reward.
  Ads()->ShowRewardAD("Demon_FREE", [&] { ++doneB; });  // within the 0.1 s
  RunFor(0.3f);
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 0);
  network->rewarded->RaiseReward();
  RunFor(0.3f);
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 1);
}

TEST_F(AdManagerTest, TheFirstInterstitialIsAllowedAtOnceAndTheNextOnlyAfterTheInterval) {
  engine::LogCapture log;
  settings->interstitialIntervalTime = 15;
  InitWithLoadedAds();
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 1);
  // Showing the first one has already used up the allowance, so this call is refused before the ad
  // is closed.
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 1);
  EXPECT_TRUE(log.Contains("【Skip Inter! IsRemoveAD_False:InterTime_False"));

  network->interstitial->RaiseOpening();
  network->interstitial->RaiseClosed();  // closing restarts the interval
  RunFor(1.1f);
  // Loaded again, so that the interval alone can refuse the next call.
  network->interstitial->RaiseLoaded();
  // 1.1 + 12 = 13.1 s since closing is short of 15, so the call is skipped; 3 s more make 16.1 and
  // it goes through.
  RunFor(12);
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 1);
  RunFor(3);
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 2);
}

TEST_F(AdManagerTest, AnInterstitialThatIsNotLoadedIsReportedAndTheNextRequestTriesAgain) {
  Ads()->Init();
  Frames(1);
  analytics->events.clear();
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(Designs(), (std::vector<std::string>{"design ad_Interstitial_Not_Load"}));
  // A request that finds no ad does not spend the interval, so the next one may show at once.
  EXPECT_TRUE(Ads()->isReadyInterTime);
  network->interstitial->RaiseLoaded();
  Frames(1);
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 1);
}

TEST_F(AdManagerTest, OnlyAStoredOneRemovesInterstitials) {
  struct Case {
    const char* stored;  // nullptr: absent
    bool removed;
  } cases[] = {{nullptr, false}, {"0", false}, {"-1", false}, {"2", false}, {"1", true}};
  for (const auto& c : cases) {
    // The test framework runs SetUp once per test, so each case clears the state and sets up again
    // by hand; otherwise the flag and the show count of the case before would carry over.
    ResetAll();
    SetUp();
    if (c.stored) game::LocalSave::SetInt("REMOVE_NO_KEY", std::stoi(c.stored));
    engine::LogCapture log;
    InitWithLoadedAds();
    EXPECT_EQ(Ads()->IsRemoveAD(), c.removed) << (c.stored ? c.stored : "absent");
    RunFor(20);
    Ads()->ShowInterstitialAD();
    // The second call tells the cases apart further: with ads removed both calls are logged as
    // skipped, without removal the interval refuses the second and the count stays at 1.
    Ads()->ShowInterstitialAD();
    if (c.removed) {
      EXPECT_EQ(network->interstitial->shows, 0);
      // InterTime_False is expected even after 20 s: with the removal stored before Init, the
      // interval never becomes ready. Removing ads after Init, as in the next test, leaves it
      // true.
      EXPECT_EQ(log.Count("【Skip Inter! IsRemoveAD_True:InterTime_False"), 2);
    } else {
      EXPECT_EQ(network->interstitial->shows, 1);
    }
    network->Settle();
  }
}

TEST_F(AdManagerTest, RemovingAdsStoresTheFlagLogsAndLeavesRewardedAdsAlone) {
  engine::LogCapture log;
  InitWithLoadedAds();
  Ads()->RemoveAds();
  EXPECT_TRUE(log.Contains("【Remove Inter AD Success!"));
  EXPECT_EQ(game::LocalSave::GetInt("REMOVE_NO_KEY", 0), 1);
  Ads()->ShowInterstitialAD();
  EXPECT_EQ(network->interstitial->shows, 0);
  EXPECT_TRUE(log.Contains("【Skip Inter! IsRemoveAD_True:InterTime_True"));
  int done = 0;
  WatchRewarded("Key", [&] { ++done; });
  EXPECT_EQ(done, 1);
  Ads()->SetIsRemoveAD(false);
  // Taking the removal back stores -1, not 0; reading treats both as not removed.
  EXPECT_EQ(game::LocalSave::GetInt("REMOVE_NO_KEY", 0), -1);
}

TEST_F(AdManagerTest, BannerCallsGoToTheHandler) {
  InitWithLoadedAds();
  // The helper loads the rewarded ad and the interstitial but no banner.
  EXPECT_FALSE(Ads()->IsBannerADReady());
  Ads()->ShowBannerAD();
  network->banner->RaiseLoaded();
  Frames(1);
  EXPECT_TRUE(Ads()->IsBannerADReady());
  EXPECT_EQ(network->banner->shows, 1);
  Ads()->HideBannerAD();
  EXPECT_EQ(network->banner->hides, 1);
  // Ready means loaded and not hidden: hiding alone turns it false.
  EXPECT_FALSE(Ads()->IsBannerADReady());
}

}  // namespace
}  // namespace ads_test
