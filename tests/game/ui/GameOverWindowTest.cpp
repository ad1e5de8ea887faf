// The result screen: the arrow's multiplier bands, claims that pay once
// whatever the player taps and whatever the advertisement does, the full-bar
// skin offer, the failure view, and the chest room's keys and chests.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/template/Templates.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/LocalSave.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/Send.h"
#include "game/gameplay/LevelMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/ui/screens/GameOverWindow.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/GeneratorChecks.h"
#include "tests/support/ScreensRecorder.h"

using namespace game;

namespace {

// Runs the result screen against real managers and a simulated advertisement network. Tests drive
// the window through its buttons or its public fields, then read the effects from three places:
// the currency balances, the recorded state switches and the network's count of shows. No battle
// is played; ShowWin feeds in the numbers a level end would give.
class GameOverWindowTest : public ads_test::AdsFixture {
 protected:
  // Order matters here: the shop table is loaded before ShopMgr builds its lists. The managers
  // read their stored values in Init, so a test that writes a stored value afterwards has to call
  // Init again.
  void SetUp() override {
    AdsFixture::SetUp();
    switches.clear();
    RefDataMgr::LoadGeneric(RefShop::cacheMap);
    ShopMgr::Instance().InitList();
    CurrencyMgr::Instance().Init();
    LevelRewardMgr::Instance().Init();
    ObjectPool::Instance().Init();
    // The recorder stands in for the real screens, so switching to Main only adds an entry to
    // switches and the window under test stays available for further taps.
    GameStateMgr::Instance().SetScreens(game::test::ScreensRecorder::Opened(&switches));
    Ads()->Init();
    Frames(1);
    // Both slots start with an advertisement loaded, so a test can show one rewarded advertisement
    // at once. A second one needs Reload.
    network->rewarded->RaiseLoaded();
    network->interstitial->RaiseLoaded();
    Frames(1);
  }

  // The window as the GameOver state opens it.
  void Open() {
    engine::GameObject* go = engine::Templates::Instantiate("ui/Win_GameOverWindow");
    ASSERT_NE(go, nullptr);
    win = go->GetComponent<GameOverWindow>();
    ASSERT_NE(win, nullptr);
    win->EnsureCreated();
    win->DoOpen();
  }
  // A won level as the level end reports it: the new reward cycle, the
  // result, then the coins; the arrow is put at angle.
  void ShowWin(int levelMul, int angelCoins, int demonCoins, float angle) {
    // Sent before the window opens, because the result view shows the reward progress and keys
    // that this message moves on. A win shown this way takes the bar from 0 to 25, or from 75 to
    // 100.
    Send::SendMsg(SendType::LevelComplete);
    Open();
    win->ShowResult(true);
    // The claim is worked out as levelMul x coins x arrow band. With levelMul 2, 7 angel coins and
    // an arrow at 20 degrees, that is 2 x 7 x 4 = 56.
    win->SetGoldValue(levelMul, 0, angelCoins, demonCoins);
    // Set last and by hand, since the arrow swings with time and the multiplier would otherwise
    // depend on how many frames have run.
    win->curEul = angle;
  }
  // A win that fills the bar, claimed: the skin offer is up when this returns.
  void ShowSkinOffer() {
    // Written to the store first and then picked up by Init, as SetUp has already initialised the
    // manager with an empty bar.
    LocalSave::SetInt("REWARD_PROGRESS", 100);
    LevelRewardMgr::Instance().Init();
    ShowWin(1, 5, 0, 0);
    win->btnNext->Click();
    // The claim's coins fly first and the success view stays up for a while. At 1.6 seconds it is
    // still showing; by 3.1 seconds the offer has replaced it.
    RunFor(3.1f);
  }
  void Reload() {
    RunFor(1.1f);  // past the slot's spacing, so the reload goes out
    network->rewarded->RaiseLoaded();
    Frames(1);
  }
  static int Gold() { return CurrencyMgr::Instance().Gold(); }
  static int DemonGold() { return CurrencyMgr::Instance().DemonGold(); }
  // Counts only switches to Main, which is how both "next level" and "restart" leave this window.
  // A count of 1 after several taps shows that the window left once.
  int MainSwitches() const { return static_cast<int>(std::count(switches.begin(), switches.end(), GameState::Main)); }
  // Null counts as inactive, so an EXPECT_TRUE on this also proves that the element was found.
  static bool Active(engine::GameObject* go) { return go && go->ActiveSelf(); }
  static bool Active(engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

  GameOverWindow* win = nullptr;
  // Filled by the recorder set in SetUp, in the order the states were opened.
  std::vector<GameState> switches;
};

}  // namespace

// The bands are symmetric around zero and their outer edge belongs to the better band: 15 still
// gives 8 and 45 still gives 2. The step from 4 to 2 lies between 29 and 29.5, and anything past
// the limit of 45 falls to 1.
TEST(GameOverArrow, EachAngleFallsInItsMultiplierBand) {
  struct Case {
    float angle;
    int mul;
  };
  const Case cases[] = {{0, 8},    {15, 8},  {-15, 8}, {15.01f, 4}, {29, 4},   {-29, 4},
                        {29.5f, 2}, {45, 2}, {-45, 2}, {45.5f, 1},  {-46, 1}};
  for (const Case& c : cases) EXPECT_EQ(GameOverWindow::GetMul(c.angle, 45), c.mul) << c.angle;
}

// RefreshMul(0) redraws the labels without moving the arrow. Level multiplier 3 with the arrow at
// 0 gives 3 x 8 = 24, and the advertisement button shows three times that, 72. At 20 degrees with
// a level multiplier of 1 the labels become 4 and 12.
TEST_F(GameOverWindowTest, TheButtonsShowTheLevelAndArrowMultipliers) {
  ShowWin(3, 0, 0, 0);
  win->RefreshMul(0);
  EXPECT_EQ(win->txtMul->GetText(), "24X");
  EXPECT_EQ(win->txtADMul->GetText(), "72X");
  win->curEul = 20;
  win->baseMul = 1;
  win->RefreshMul(0);
  EXPECT_EQ(win->txtMul->GetText(), "4X");
  EXPECT_EQ(win->txtADMul->GetText(), "12X");
}

TEST_F(GameOverWindowTest, TheArrowSwingsBetweenItsLimitsAndStopsAtTheClaim) {
  ShowWin(1, 1, 0, 0);
  win->isAdd = true;
  float highest = 0, lowest = 0;
  // Five seconds of swinging in steps of a sixtieth. At 50 degrees a second the way from 0 up to
  // 45 and down to -45 is 135 degrees, or 2.7 seconds, so both limits are reached within the loop.
  for (int i = 0; i < 300; ++i) {
    win->RefreshMul(1.0f / 60);
    highest = std::max(highest, win->curEul);
    lowest = std::min(lowest, win->curEul);
  }
  EXPECT_GE(highest, 45);
  EXPECT_LT(highest, 45 + 50.0f / 60 + 0.01f);  // one frame's step past the limit at most
  EXPECT_LE(lowest, -45);
  win->OnBtnNextClick();
  // The claim must freeze the arrow: the player is paid for the band it was in at the tap, and a
  // moving arrow would show another.
  const float frozen = win->curEul;
  Frames(10);
  EXPECT_EQ(win->curEul, frozen);
}

// The plain claim stores level coins x arrow at the tap, once, however the
// player taps meanwhile; the next level follows the coins' flight.
struct TapCase {
  const char* name;
  std::vector<const char*> taps;  // after the first tap on btnNext: "next" or "ad"
};
class PlainClaim : public GameOverWindowTest, public ::testing::WithParamInterface<TapCase> {};

// Runs each tap pattern inside the delay between the claim and the next level. Angel coins give 2
// x 7 x 4 = 56 and demon coins 2 x 3 x 4 = 24, and both amounts must stay the same through all
// later taps.
TEST_P(PlainClaim, IsStoredAtTheTapOnceAndTheNextLevelFollowsTheDelay) {
  ShowWin(2, 7, 3, 20);  // arrow multiplier 4
  // Calls the handler directly, with no frame in between, so the following reads of the store see
  // what the tap alone has written.
  win->OnBtnNextClick();
  // In the store before another frame runs: a game killed now keeps it.
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 56);
  EXPECT_EQ(LocalSave::GetInt("DemonGold", 0), 24);
  RunFor(0.5f);
  // These taps land half a second into the delay, when the buttons are still there but the claim
  // is already spent.
  for (const char* tap : GetParam().taps) (std::string(tap) == "ad" ? win->btnMulReward : win->btnNext)->Click();
  EXPECT_EQ(Gold(), 56);
  EXPECT_EQ(MainSwitches(), 0) << "the next level came before the coins flew";
  RunFor(1.2f);
  EXPECT_EQ(Gold(), 56);
  EXPECT_EQ(DemonGold(), 24);
  EXPECT_EQ(MainSwitches(), 1);
  // A tap on the advertisement button after the plain claim must not start an advertisement
  // either, or the player would watch it for nothing.
  EXPECT_EQ(network->rewarded->shows, 0);
  // Waits well past the switch, to catch a payment that arrives late.
  RunFor(3);
  EXPECT_EQ(Gold(), 56);
}

INSTANTIATE_TEST_SUITE_P(Taps, PlainClaim,
                         ::testing::Values(TapCase{"OneTap", {}}, TapCase{"DoubleTap", {"next"}},
                                           TapCase{"AdClaimInTheDelay", {"ad"}},
                                           TapCase{"BothAgain", {"next", "ad", "next"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What an advertisement does, and what the player does around it.
struct AdCase {
  const char* name;
  // Steps that Play carries out in order, each one an answer from the network or a tap by the
  // player.
  std::vector<const char*> events;
  // For a claim, 0 also means that the window must accept claims again; see the last check in
  // AdClaim.
  int expected;  // the claim's gold, or the level after a skip
  int mainSwitches;
};

class GameOverAdTest : public GameOverWindowTest, public ::testing::WithParamInterface<AdCase> {
 protected:
  // Replays the case's events one frame apart, so that each is handled before the next arrives, as
  // it would be on a device. The test itself starts the advertisement before calling this.
  void Play() {
    // Copying into a std::string makes the comparisons below compare text; the list holds plain
    // character pointers, for which == would compare addresses.
    for (const std::string event : GetParam().events) {
      if (event == "reward") network->rewarded->RaiseReward();
      if (event == "closed") network->rewarded->RaiseClosed();
      if (event == "failed") network->rewarded->RaiseFailedToShow("Simulated show failure");
      if (event == "reload") Reload();
      if (event == "tap ad") {
        // After a closed or failed advertisement the arrow may swing again, so it is put back to
        // 20 degrees to keep the multiplier at 4.
        win->curEul = 20;  // where the arrow is when the player taps
        win->btnMulReward->Click();
      }
      if (event == "tap skip") win->btnSkipAd->Click();
      if (event == "tap restart") win->btnRestart->Click();
      if (event == "tap next") {
        win->curEul = 20;
        win->btnNext->Click();
      }
      Frames(1);
    }
    // Long enough for the delayed switch: the plain claim has moved on by 1.7 seconds.
    RunFor(2);
  }
};
// Shared by the AdClaim and SkipLevel suites. GoogleTest accepts only letters, digits and
// underscores in these names, and they must be unique within a suite.
std::string CaseName(const ::testing::TestParamInfo<AdCase>& info) { return info.param.name; }

// The tripled claim pays once, or gives the claims back when the reward never comes.
class AdClaim : public GameOverAdTest {};

// The plain claim here is worth 2 x 7 x 4 = 56 and the advertisement triples it to 168. Expected
// gold of 168, 56 or 0 therefore tells which claim was paid, and any sum of the two would show a
// double payment.
TEST_P(AdClaim, PaysOnceOrGivesTheClaimsBack) {
  ShowWin(2, 7, 0, 20);
  win->btnMulReward->Click();
  ASSERT_EQ(network->rewarded->shows, 1);
  // The claims are locked as soon as the advertisement starts, not when it pays; that is what
  // makes taps during playback harmless.
  ASSERT_TRUE(win->isEnd);
  Play();
  EXPECT_EQ(Gold(), GetParam().expected);
  EXPECT_EQ(MainSwitches(), GetParam().mainSwitches);
  // With no reward and no later claim, the lock must be released, or the player would be stuck on
  // the window with coins still unclaimed.
  if (GetParam().expected == 0) EXPECT_FALSE(win->isEnd) << "the claims must work again";
}

// A reward reported twice, or one that comes after the plain claim was taken, must add nothing.
// Closing early unlocks both buttons, but claiming with an advertisement again needs a reload
// first, since the earlier one was used up.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdClaim,
    ::testing::Values(AdCase{"Rewarded", {"reward", "closed"}, 168, 1},
                      AdCase{"RewardReportedTwice", {"reward", "reward", "closed"}, 168, 1},
                      AdCase{"TappedAgainWhilePlaying", {"tap ad", "tap next", "reward", "closed"}, 168, 1},
                      AdCase{"ClosedEarlyThenPlainClaim", {"closed", "tap next"}, 56, 1},
                      AdCase{"ClosedEarlyThenAdAgain", {"closed", "reload", "tap ad", "reward", "closed"}, 168, 1},
                      AdCase{"FailedThenPlainClaim", {"failed", "tap next"}, 56, 1},
                      AdCase{"ClosedEarlyPlainClaimThenLateReward", {"closed", "tap next", "reward"}, 56, 1},
                      AdCase{"ClosedEarlyAndNothingElse", {"closed"}, 0, 0}),
    CaseName);

TEST_F(GameOverWindowTest, WithoutAReadyAdvertisementTheTripledClaimDoesNothing) {
  ShowWin(2, 7, 0, 20);
  win->btnMulReward->Click();  // used up by this show
  network->rewarded->RaiseClosed();
  Frames(1);
  // Checks the starting point: without this, the next tap could show a second advertisement and
  // the test would prove nothing about an empty slot.
  ASSERT_FALSE(Ads()->IsRewardADReady());
  win->btnMulReward->Click();
  // The tap must leave the claims unlocked. If it locked them with no advertisement to wait for,
  // no answer would come to unlock them, and the plain claim below could not pay its 56.
  EXPECT_FALSE(win->isEnd);
  EXPECT_EQ(network->rewarded->shows, 1);
  win->btnNext->Click();
  RunFor(2);
  EXPECT_EQ(Gold(), 56);
}

// Follows the claim through its two stages. The win lifts the bar from 75 to 100; by 1.6 seconds
// the coins (1 x 5 x 8 = 40) are paid, the bar is emptied and the offer is chosen, but the success
// view still shows. By 3.1 seconds the offer view has taken its place.
TEST_F(GameOverWindowTest, AFullBarTurnsTheClaimIntoTheSkinOffer) {
  LocalSave::SetInt("REWARD_PROGRESS", 75);
  LevelRewardMgr::Instance().Init();
  ShowWin(1, 5, 0, 0);
  EXPECT_EQ(win->txtProgress->GetText(), "100%");
  win->btnNext->Click();
  RunFor(1.6f);
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(LevelRewardMgr::Instance().RewardProgress(), 0);
  ASSERT_FALSE(win->overInfo.IsEmpty());
  EXPECT_EQ(win->imgOverRewardIcon->Sprite(), "Atlas/UI/" + win->overInfo.CurRefShop->IconName);
  EXPECT_TRUE(Active(win->goSuccess));
  RunFor(1.5f);
  EXPECT_FALSE(Active(win->goSuccess));
  EXPECT_TRUE(Active(win->goOverReward));
  // The window waits for the player's answer to the offer, so the next level must not start by
  // itself.
  EXPECT_EQ(MainSwitches(), 0);
}

TEST_F(GameOverWindowTest, AFullBarWithNoOfferLeftEmptiesTheBarAndGoesOn) {
  // Unlocks the whole list of offers, leaving nothing to choose from.
  for (ShopItemInfo* info : ShopMgr::Instance().overInfoList) info->UnLock(false);
  LocalSave::SetInt("REWARD_PROGRESS", 100);
  LevelRewardMgr::Instance().Init();
  ShowWin(1, 5, 0, 0);
  win->btnNext->Click();
  RunFor(3);
  // The bar is emptied even though nothing was offered. If it stayed full, each later win would
  // meet the same dead end.
  EXPECT_EQ(LevelRewardMgr::Instance().RewardProgress(), 0);
  EXPECT_FALSE(Active(win->goOverReward));
  EXPECT_EQ(MainSwitches(), 1);
}

class SkinOffer : public GameOverWindowTest, public ::testing::WithParamInterface<bool> {};

// Taps the offer twice and then the skip button before the network answers anything. The first tap
// decides: one advertisement, one switch to Main. The item is unlocked later, and only if the
// reward arrives.
TEST_P(SkinOffer, IsTakenOnceAndUnlocksOnlyWithItsReward) {
  const bool rewarded = GetParam();
  ShowSkinOffer();
  ASSERT_TRUE(Active(win->goOverReward));
  // Kept from before the tap, so that the last checks look at the item that was offered, whatever
  // overInfo holds by then.
  ShopItemInfo* offered = win->overInfo.ShopItemInfo;
  const int index = ShopMgr::Instance().OverInfoIndex();
  win->btnGetAD->Click();
  win->btnGetAD->Click();
  win->btnSkipGetAD->Click();
  // No frame has run since the taps: the window leaves at once and doesn't wait for the
  // advertisement to end.
  EXPECT_EQ(MainSwitches(), 1);
  EXPECT_EQ(network->rewarded->shows, 1);
  if (rewarded) network->rewarded->RaiseReward();
  network->rewarded->RaiseClosed();
  RunFor(0.5f);
  EXPECT_EQ(offered->itemState != ShopItemState::Lock, rewarded);
  // Only a reward moves on to the next offer. After an early close the index stays, so the same
  // offer remains current.
  EXPECT_EQ(ShopMgr::Instance().OverInfoIndex(), rewarded ? index + 1 : index);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, SkinOffer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rewarded" : "ClosedEarly"; });

// Declining also uses the offer up, unlike an advertisement closed early: the index goes from 0 to
// 1. The second tap must move neither the index nor the state again.
TEST_F(GameOverWindowTest, DecliningTheSkinOfferMovesToTheNextOffer) {
  ShowSkinOffer();
  win->btnSkipGetAD->Click();
  win->btnSkipGetAD->Click();
  EXPECT_EQ(ShopMgr::Instance().OverInfoIndex(), 1);
  EXPECT_EQ(MainSwitches(), 1);
}

class Restart : public GameOverWindowTest, public ::testing::WithParamInterface<int> {};

// Level 1 restarts without an interstitial and level 3 shows one. Two taps still give a single
// restart, and the level number stays, because a lost level is played again.
TEST_P(Restart, ShowsAnInterstitialOnlyAfterTheFirstLevel) {
  const int level = GetParam();
  LevelMgr::Instance().SetLevel(level);
  // Opens the time gate by hand, so that the level alone decides whether the interstitial shows.
  Ads()->isReadyInterTime = true;
  Open();
  win->ShowResult(false);
  EXPECT_TRUE(Active(win->goFail));
  EXPECT_FALSE(Active(win->goSuccess));
  win->btnRestart->Click();
  win->btnRestart->Click();
  EXPECT_EQ(MainSwitches(), 1);
  EXPECT_EQ(network->interstitial->shows, level > 1 ? 1 : 0);
  EXPECT_EQ(LevelMgr::Instance().Level(), level);
}

INSTANTIATE_TEST_SUITE_P(Levels, Restart, ::testing::Values(1, 3));

// Skipping a lost level (from level 4) needs the whole advertisement.
class SkipLevel : public GameOverAdTest {};

// Skipping raises the level from 4 to 5 once, and only on a reward. Closed early, the window stays
// up with no switch, so the player can still choose; after a failed show, restart works and keeps
// level 4.
TEST_P(SkipLevel, NeedsTheWholeAdvertisement) {
  LevelMgr::Instance().SetLevel(4);
  Open();
  win->ShowResult(false);
  win->SetCanSkip(true);
  win->btnSkipAd->Click();
  ASSERT_EQ(network->rewarded->shows, 1);
  Play();
  EXPECT_EQ(LevelMgr::Instance().Level(), GetParam().expected);
  // Counts the first tap's show only: another tap on skip while the advertisement plays must not
  // start a second one.
  EXPECT_EQ(network->rewarded->shows, 1);
  EXPECT_EQ(MainSwitches(), GetParam().mainSwitches);
}

// Restart is ignored while the advertisement plays. Otherwise it would leave for level 4 and the
// reward would then arrive for a window that has already been left.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SkipLevel,
    ::testing::Values(AdCase{"Rewarded", {"reward", "closed"}, 5, 1},
                      AdCase{"DoubleTapAndRewardTwice", {"tap skip", "reward", "reward", "closed"}, 5, 1},
                      AdCase{"ClosedEarly", {"closed"}, 4, 0},
                      AdCase{"FailedThenRestart", {"failed", "tap restart"}, 4, 1},
                      AdCase{"RestartWhilePlayingIsIgnored", {"tap restart", "reward", "closed"}, 5, 1}),
    CaseName);

// ---------------------------------------------------------------- chest room

class ChestRoomTest : public GameOverWindowTest {
 protected:
  // Stores the keys before Init reads them, then shows a win. Three keys lead into the chest room
  // and fewer to the success view, so the same helper serves both cases.
  void EnterWithKeys(int keys) {
    LocalSave::SetInt("KeyCount", keys);
    LevelRewardMgr::Instance().Init();
    ShowWin(1, 5, 0, 0);
  }
  // Held keys are solid white and are filled from the left; the missing ones are black at half
  // opacity. KeysShow(0) therefore expects three dark icons.
  void KeysShow(int white) {
    ASSERT_EQ(win->imgKeyList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const engine::Color c = win->imgKeyList[i]->color;
      if (i < white)
        EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << "key " << i;
      else
        EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0.5f) << "key " << i;
    }
  }
  // Uses at(), so a wrong id throws instead of reading past the list. The window keeps ownership
  // of the view.
  ChestItemView& Chest(int id) { return *win->itemProxyList.at(id); }
  // Reloads first, because each refill uses up an advertisement. The reward comes before the
  // close, as in a show watched to its end, and the short run lets the refill reach the window.
  void WatchKeyAd() {
    Reload();
    win->btnKeyAd->Click();
    network->rewarded->RaiseReward();
    network->rewarded->RaiseClosed();
    RunFor(0.3f);
  }
};

TEST_F(ChestRoomTest, ThreeKeysAfterAWinOpenTheRoomInsteadOfTheSuccessView) {
  EnterWithKeys(3);
  EXPECT_TRUE(Active(win->goChest));
  EXPECT_FALSE(Active(win->goSuccess));
  ASSERT_EQ(win->itemProxyList.size(), 9u);
  for (auto& chest : win->itemProxyList) {
    EXPECT_TRUE(chest->itemGO->ActiveSelf());
    // Each chest holds its amount from the moment the room opens, before any is clicked, and it
    // lies between 8 and 44 inclusive.
    EXPECT_GE(chest->goldNum, 8);
    EXPECT_LE(chest->goldNum, 44);
  }
  KeysShow(3);
  // With keys in hand neither way out is offered: the refill and continue buttons show once the
  // keys have run out.
  EXPECT_FALSE(Active(win->btnKeyAd));
  EXPECT_FALSE(Active(win->btnContinue));
}

TEST_F(ChestRoomTest, FewerThanThreeKeysShowTheSuccessView) {
  EnterWithKeys(2);
  EXPECT_FALSE(Active(win->goChest));
  EXPECT_TRUE(Active(win->goSuccess));
}

// Walks the whole room with two refills: three keys open chests 0 to 2, the next three 3 to 5, the
// last three 6 to 8. Both buttons show when the keys run out while closed chests remain.
TEST_F(ChestRoomTest, KeysRunOutThenTheAdvertisementRefillsThemAndNineChestsCloseTheRoom) {
  EnterWithKeys(3);
  for (int id : {0, 1, 2}) Chest(id).btnChest->Click();
  KeysShow(0);
  EXPECT_TRUE(Active(win->btnKeyAd));
  EXPECT_TRUE(Active(win->btnContinue));
  Chest(3).btnChest->Click();  // no key: stays closed and clickable
  EXPECT_FALSE(Chest(3).isOpen);
  EXPECT_TRUE(Chest(3).btnChest->interactable);

  WatchKeyAd();
  KeysShow(3);
  EXPECT_FALSE(Active(win->btnKeyAd));
  EXPECT_FALSE(Active(win->btnContinue));
  for (int id : {3, 4, 5}) Chest(id).btnChest->Click();
  WatchKeyAd();
  for (int id : {6, 7, 8}) Chest(id).btnChest->Click();
  // The keys are at zero here too, but with no chest left to open a refill would be useless, so
  // only the way on is offered.
  EXPECT_FALSE(Active(win->btnKeyAd));
  EXPECT_TRUE(Active(win->btnContinue));
  for (auto& chest : win->itemProxyList) EXPECT_TRUE(chest->isOpen);

  win->btnContinue->Click();
  EXPECT_FALSE(Active(win->goChest));
  EXPECT_TRUE(Active(win->goSuccess));
}

// More keys than chests (nothing in play gives them; a store could): once
// the ninth chest is open the way on shows, with keys still held.
TEST_F(ChestRoomTest, MoreKeysThanChestsStillLeaveAWayOn) {
  EnterWithKeys(3);
  // Raised after entering, so the room was opened in the usual way. Nine chests use nine of the
  // twelve keys, which leaves the three checked below.
  LevelRewardMgr::Instance().SetKeyCount(12);
  for (int id = 0; id < 9; ++id) {
    // Checked before each click, the ninth included, so the way on can't appear while a chest is
    // still closed.
    EXPECT_FALSE(Active(win->btnContinue)) << "before chest " << id;
    Chest(id).btnChest->Click();
  }
  EXPECT_EQ(LevelRewardMgr::Instance().KeyCount(), 3);
  EXPECT_FALSE(Active(win->btnKeyAd));
  EXPECT_TRUE(Active(win->btnContinue));
  win->btnContinue->Click();
  EXPECT_FALSE(Active(win->goChest));
  EXPECT_TRUE(Active(win->goSuccess));
  // The success view behind the room still shows the progress of the win that led here.
  EXPECT_EQ(win->txtProgress->GetText(), "25%");
}

struct GoldCase {
  ShopType side;
  // File name within the UI atlas folder; the test adds the path in front.
  const char* coin;
  const char* badge;
};
class ChestGold : public ChestRoomTest, public ::testing::WithParamInterface<GoldCase> {};

// Opens one chest for each side and checks that a second click and a repeated answer neither pay
// again nor take another key.
TEST_P(ChestGold, PaysItsSideOnceAndShowsThatSidesCoin) {
  const GoldCase& c = GetParam();
  EnterWithKeys(3);
  ChestItemView& chest = Chest(0);
  // Side and amount are overwritten, so that the expected payment is known and each side gets its
  // turn.
  chest.shopType = c.side;
  chest.goldNum = 30;
  chest.btnChest->Click();
  chest.btnChest->Click();
  Send::SendMsg(SendType::OpenChest, MakePayload(0, 1, LevelRewardType::Gold));  // a repeated answer
  EXPECT_EQ(c.side == ShopType::Demon ? DemonGold() : Gold(), 30);
  // Together with the line above, this shows that the other side received nothing, since the win's
  // own coins have not been claimed.
  EXPECT_EQ(Gold() + DemonGold(), 30);
  EXPECT_EQ(LevelRewardMgr::Instance().KeyCount(), 2);
  EXPECT_EQ(chest.imgCoin->Sprite(), std::string("Atlas/UI/") + c.coin);
  EXPECT_EQ(chest.imgCoinType->Sprite(), std::string("Atlas/UI/") + c.badge);
  EXPECT_EQ(chest.txtGold->GetText(), "30");
  EXPECT_TRUE(chest.imgGoldGO->ActiveSelf());
  EXPECT_FALSE(chest.imgChestGO->ActiveSelf());
}

// Samples the opening at three moments: at the click, after 0.12 seconds with the lid rising, and
// after 0.72 seconds when the open body is gone and the prize has reached full size.
TEST_F(ChestRoomTest, AChestLiftsItsLidBeforeItsPrizePops) {
  EnterWithKeys(3);
  ChestItemView& chest = Chest(0);
  ASSERT_NE(chest.chestOpenGO, nullptr);
  ASSERT_NE(chest.lid, nullptr);
  const float restY = chest.lid->LocalPosition().y;
  chest.btnChest->Click();
  EXPECT_TRUE(chest.chestOpenGO->ActiveSelf());  // the open body with its lid, in the closed chest's place
  EXPECT_FALSE(chest.imgChestGO->ActiveSelf());
  // The chest may hold either gold or the skin, so the test follows whichever prize object was
  // switched on.
  const engine::Transform* prize = (chest.imgGoldGO->ActiveSelf() ? chest.imgGoldGO : chest.imgSkinGO)->GetTransform();
  EXPECT_EQ(prize->LocalScale().x, 0.0f);  // hidden until the lid is off
  RunFor(0.12f);
  EXPECT_GT(chest.lid->LocalPosition().y, restY);
  EXPECT_EQ(prize->LocalScale().x, 0.0f);
  RunFor(0.6f);
  EXPECT_FALSE(chest.chestOpenGO->ActiveSelf());
  EXPECT_FLOAT_EQ(prize->LocalScale().x, 1.0f);  // popped and settled
}

INSTANTIATE_TEST_SUITE_P(Sides, ChestGold,
                         ::testing::Values(GoldCase{ShopType::Demon, "jinbi_2", "jinbi_emo"},
                                           GoldCase{ShopType::Angel, "jinbi_1", "jinbi_tianshi"}),
                         [](const auto& info) { return info.param.side == ShopType::Demon ? "Demon" : "Angel"; });

TEST_F(ChestRoomTest, TheSkinChestUnlocksTheCyclesSkin) {
  EnterWithKeys(3);
  // Taken before any chest is opened, because it is compared with the room's results after the
  // unlock.
  const SkinInfo skin = LevelRewardMgr::Instance().CurSkinInfo();
  ASSERT_FALSE(skin.IsEmpty());
  EXPECT_EQ(win->imgChestRewardIcon->Sprite(), "Atlas/UI/" + skin.CurRefShop->IconName);
  for (int id = 0; id < 9; ++id) {
    // Refills only when needed: with three keys per refill, that is before chests 3 and 6.
    if (!LevelRewardMgr::Instance().IsKeyEnough()) WatchKeyAd();
    Chest(id).btnChest->Click();
  }
  // The skin's place among the nine isn't assumed. All are opened and exactly one must show it,
  // with the icon the room announced.
  int skins = 0;
  for (auto& chest : win->itemProxyList)
    if (chest->imgSkinGO->ActiveSelf()) {
      ++skins;
      EXPECT_EQ(chest->imgSkin->Sprite(), "Atlas/UI/" + skin.CurRefShop->IconName);
    }
  EXPECT_EQ(skins, 1);
  EXPECT_NE(skin.ShopItemInfo->itemState, ShopItemState::Lock);
}

TEST_F(ChestRoomTest, WithNoSkinLeftTheRoomsPrizeIsGold) {
  // With every skin unlocked there is none for the reward cycle to offer, so the room must fall
  // back to the coin icon.
  for (ShopItemInfo* info : ShopMgr::Instance().skinInfoList) info->UnLock(false);
  EnterWithKeys(3);
  EXPECT_EQ(win->imgChestRewardIcon->Sprite(), "Atlas/UI/jinbi_1");
}

// Opens the same window twice without creating it anew. The second visit must reuse the nine
// existing views and reset the three that were opened, rather than add nine more.
TEST_F(ChestRoomTest, ASecondVisitReusesTheChestsClosedAgain) {
  EnterWithKeys(3);
  for (int id : {0, 1, 2}) Chest(id).btnChest->Click();
  // Plain pointers that own nothing, kept only to compare identity after the window has been
  // opened again.
  std::vector<ChestItemView*> first;
  for (auto& chest : win->itemProxyList) first.push_back(chest.get());
  // The three keys were spent above; without new ones the second win would show the success view
  // instead of the room.
  LevelRewardMgr::Instance().SetKeyCount(3);
  Send::SendMsg(SendType::LevelComplete);
  win->DoClose(false);
  win->DoOpen();
  win->ShowResult(true);
  ASSERT_EQ(win->itemProxyList.size(), 9u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(win->itemProxyList[i].get(), first[i]);
    EXPECT_FALSE(first[i]->isOpen);
    EXPECT_TRUE(first[i]->btnChest->interactable);
  }
}

// ---------------------------------------------------------------- content

TEST(GameOverTemplate, TheCommittedTemplateIsWhatItsScriptWrites) {
  // The helper returns false when it could not run the script, and the test is then skipped, not
  // failed.
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("ui/make_gameover_window")) GTEST_SKIP() << "python3 is not installed";
}

// Looks at the window as opened, before any result is shown. An element renamed in the template
// would leave its pointer null, and the failure then names the field.
TEST_F(GameOverWindowTest, TheTemplateHoldsEveryElementTheScreenLooksUp) {
  Open();
  const std::pair<const char*, const void*> found[] = {
      {"btnNext", win->btnNext},           {"btnMulReward", win->btnMulReward},
      {"txtMul", win->txtMul},             {"txtADMul", win->txtADMul},
      {"txtLevel", win->txtLevel},         {"txtProgress", win->txtProgress},
      {"imgRewardFill", win->imgRewardFill}, {"animChest", win->animChest},
      {"trArrow", win->trArrow},           {"btnRestart", win->btnRestart},
      {"btnSkipAd", win->btnSkipAd},       {"goSuccess", win->goSuccess},
      {"goFail", win->goFail},             {"goChest", win->goChest},
      {"goOverReward", win->goOverReward}, {"imgOverRewardIcon", win->imgOverRewardIcon},
      {"btnGetAD", win->btnGetAD},         {"btnSkipGetAD", win->btnSkipGetAD},
      {"psChest", win->psChest},           {"txtAngelCoin", win->txtAngelCoin},
      {"txtDemonCoin", win->txtDemonCoin}, {"btnContinue", win->btnContinue},
      {"btnKeyAd", win->btnKeyAd},         {"keyRT", win->keyRT},
      {"chestRT", win->chestRT},           {"chestGO", win->chestGO},
      {"imgChestRewardIcon", win->imgChestRewardIcon}, {"txtAngelEarn", win->txtAngelEarn},
      {"txtDemonEarn", win->txtDemonEarn},
  };
  for (const auto& [name, element] : found) EXPECT_NE(element, nullptr) << name;
  EXPECT_EQ(win->imgKeyList.size(), 3u);
  EXPECT_EQ(win->imgRewardFill->type, engine::ui::ImageType::Filled);
  // The chest template, the room and the chest particles must start hidden; they are shown only
  // when their part of the screen comes up.
  EXPECT_FALSE(win->chestGO->ActiveSelf());
  EXPECT_FALSE(win->goChest->ActiveSelf());
  EXPECT_FALSE(win->psChest->GetGameObject()->ActiveSelf());
  // The chest template carries what every chest looks up.
  ChestItemView probe(win->chestGO, 99);
  // The casts give pointers of different types one common type, which a braced list in a
  // range-based for needs.
  for (const void* part : {static_cast<const void*>(probe.btnChest), static_cast<const void*>(probe.rt),
                           static_cast<const void*>(probe.imgSkin), static_cast<const void*>(probe.imgCoin),
                           static_cast<const void*>(probe.imgCoinType), static_cast<const void*>(probe.txtGold),
                           static_cast<const void*>(probe.imgChestGO)})
    EXPECT_NE(part, nullptr);
}
