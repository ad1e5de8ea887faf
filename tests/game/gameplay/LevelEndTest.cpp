// The level-end sequences in the start-up scene: the side check and the
// crying failure, the stairs as far as the transformation reaches, the climb
// under a held finger, the gate or the sad ending with its multiplier, and
// the bonus ending that pays its side's coins once more.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/AdManager.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Send.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"
#include "game/progression/CurrencyMgr.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/GameOverWindow.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/LocalSaveFixture.h"

namespace game {
namespace {

// The length of every tick in these tests, so one second is sixty frames.
constexpr float FRAME = 1.0f / 60.0f;
constexpr float LEAVE_HEIGHT = 10.0f;  // how far a sad ending rises or sinks out of view

// The run as it reaches the end of the track.
struct Arrival {
  TargetPlayerType side;  // what the gate picked; Human for no gate
  float balance;
  int power = 0;          // ProgressLevel
  int level = 1;
};

// Used in the failure messages and by the PrintTo functions, so a failing case names its numbers.
std::string Describe(const Arrival& a) {
  return "side " + std::to_string(static_cast<int>(a.side)) + ", balance " + std::to_string(a.balance) + ", power " +
         std::to_string(a.power) + ", level " + std::to_string(a.level);
}
// The test library finds PrintTo by the type of its argument, so it has to stay in the same
// namespace as Arrival. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Arrival& a, std::ostream* os) { *os << Describe(a); }


class LevelEndFixture : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    ASSERT_TRUE(engine::Scenes::Load("Scene/Launch"));
    Until(10, [] { return GameStateMgr::Instance().curState == GameState::Main; });
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    haptics.Listen({SendType::StartContinuousHaptic, SendType::StopContinuousHaptic});
  }
  void TearDown() override {
    haptics.StopListening();
    engine::World::Get().Clear();
    test::LocalSaveFixture::TearDown();
  }

  // Ticks until the condition holds or the time is used up. The condition is checked before each
  // tick, so one that already holds costs no frame. Running out of time is not reported, which is
  // why callers check the state afterwards.
  template <class Done>
  static void Until(float seconds, Done done) {
    for (int i = 0; i < seconds / FRAME && !done(); ++i) engine::FrameLoop::Get().Tick(FRAME);
  }
  static void Seconds(float seconds) {
    Until(seconds, [] { return false; });
  }
  static bool InGameOver() { return GameStateMgr::Instance().curState == GameState::GameOver; }

  // Starts the level's run, sets the transformation as given and puts the
  // runner just short of the end of the track, so the next physics steps end it.
  void Arrive(const Arrival& a) {
    if (a.level != 1) {
      level.SetLevel(a.level);
      level.LoadLevel();
    }
    player.SetProgressLevel(a.power);
    GameStateMgr::Instance().SwitchState(GameState::Battle);
    if (a.side != TargetPlayerType::Human) Send::SendMsg(SendType::ChangeLevelType, MakePayload(a.side));
    player.transformation.balanceValue = a.balance;
    const float sign = a.balance > 0 ? 1.0f : a.balance < 0 ? -1.0f : 0.0f;
    player.transformation.headValue = player.transformation.wingsValue = player.transformation.weaponValue = sign;
    // At the end mark itself, the next physics step ends the run from there.
    const engine::Vec3 end{0, 0, level.GetStartPosZ()};
    Runner()->SetPosition(end);
    player.run.targetPos = end;
    player.run.velocity = {0, 0, 0};
    Until(1, [this] { return player.run.isComplete; });
    ASSERT_TRUE(player.run.isComplete) << Describe(a);
    startZ = end.z;
  }

  engine::Transform* Runner() const { return player.scene.goPlayer->GetTransform(); }
  static bool Shown(engine::Transform* t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
  static int StepsShown(const std::vector<engine::GameObject*>& steps) {
    int shown = 0;
    for (engine::GameObject* step : steps) shown += step->GetTransform()->LocalScale().x > 0.5f ? 1 : 0;
    return shown;
  }
  // The climb's end: the share of the way from the platform's end to the top or bottom.
  engine::Vec3 ClimbEnd(float progress, bool heaven) const {
    const engine::Vec3 from{0, 0, level.GetEndValue()};
    const engine::Vec3 to = heaven ? level.GetHeavenPos() : level.GetHellPos();
    return from + (to - from) * progress;
  }

  PlayerMgr& player = PlayerMgr::Instance();
  LevelMgr& level = LevelMgr::Instance();
  CurrencyMgr& currency = CurrencyMgr::Instance();
  test::BusRecorder haptics;
  float startZ = 0;
};

// --- The numbers of the ending ----------------------------------------------

class LevelEndNumbers : public test::LocalSaveFixture {};

TEST_F(LevelEndNumbers, ProgressAndMultiplierFollowTheBalanceAndThePowerLevel) {
  struct Case {
    float balance;
    int power;
    float progress;
    int mul;
  };
  const Case cases[] = {
      {0, 0, 0, 1},          {-0.5f, 0, 0.2941f, 1}, {0.6f, 0, 0.3529f, 1}, {0.61f, 0, 0.3588f, 2},
      {0, 20, 0.2f, 1},      {0.3f, 20, 0.3765f, 2}, {0.85f, 0, 0.5f, 2},   {-1.21f, 0, 0.7118f, 2},
      {-1.22f, 0, 0.7176f, 3}, {1.53f, 0, 0.9f, 3},  {1.7f, 0, 1, 3},       {-1.6f, 20, 1, 3},
      {2.2f, 0, 1, 3},  // pools may carry the balance past the limit; the progress stops at 1
  };
  PlayerMgr& player = PlayerMgr::Instance();
  for (const Case& c : cases) {
    player.transformation.balanceValue = c.balance;
    player.SetProgressLevel(c.power);
    const float progress = player.EndProgress();
    EXPECT_NEAR(progress, c.progress, 1e-4f) << "balance " << c.balance << ", power " << c.power;
    EXPECT_EQ(PlayerMgr::EndMultiplier(progress), c.mul) << "balance " << c.balance << ", power " << c.power;
  }
}

// The multiplier rises at 5/14, about 0.35714, and at 10/14, about 0.71429. So 0.357 still gives 1
// and 0.3572 gives 2, just as 0.714 gives 2 and 0.7143 gives 3. A progress that is not a number
// falls back to 1.
TEST_F(LevelEndNumbers, TheMultiplierStepsUpAtAFifthOfFourteenSteps) {
  const struct {
    float progress;
    int mul;
  } cases[] = {{0.357f, 1}, {0.3572f, 2}, {0.5f, 2}, {0.714f, 2}, {0.7143f, 3}, {1, 3}, {NAN, 1}};
  for (const auto& c : cases) EXPECT_EQ(PlayerMgr::EndMultiplier(c.progress), c.mul) << c.progress;
}

// --- Right side: the stairs, the climb and the two endings -------------------

struct EndingCase {
  Arrival arrival;
  bool gate;  // the gate opens (else the sad ending)
  float progress;
  int mul;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << Describe(c.arrival) << (c.gate ? ", the gate" : ", sad"); }

// Takes the whole scene fixture and adds the parameter, so every case starts from a freshly loaded
// scene.
class LevelEndEnding : public LevelEndFixture, public ::testing::WithParamInterface<EndingCase> {};

// The caches are handed to the result screen as they are; only the bonus level clears them.
TEST_P(LevelEndEnding, EndsAtTheGateOrSadlyAndHandsTheMultiplierAndTheCachesOn) {
  const EndingCase& c = GetParam();
  currency.angelGoldCache = 7;
  currency.demonGoldCache = 3;
  Arrive(c.arrival);
  player.run.isClick = true;  // a finger held down from the end of the track
  Until(40, InGameOver);
  ASSERT_TRUE(InGameOver()) << Describe(c.arrival);

  const bool heaven = c.arrival.balance > 0;
  EXPECT_EQ(level.Level(), 2);
  GameOverWindow* result = GameOverWindow::Instance();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isSuccess);
  EXPECT_EQ(result->baseMul, static_cast<float>(c.mul));
  EXPECT_EQ(result->angelGold, 7 * c.mul);
  EXPECT_EQ(result->demonGold, 3 * c.mul);
  EXPECT_EQ(currency.angelGoldCache, 7);
  EXPECT_EQ(currency.demonGoldCache, 3);
  EXPECT_EQ(player.run.nextIsGod, heaven);

  EXPECT_EQ(Shown(heaven ? level.trGod : level.trDemon), c.gate) << "the figure behind the gate";
  EXPECT_FALSE(Shown(heaven ? level.trDemon : level.trGod));
  EXPECT_EQ(Shown(level.goHeaven->GetTransform()), heaven);
  EXPECT_EQ(Shown(level.goHell->GetTransform()), !heaven);
  engine::Vec3 expected = ClimbEnd(c.progress, heaven);
  if (!c.gate) expected.y += heaven ? LEAVE_HEIGHT : -LEAVE_HEIGHT;
  engine::test::ExpectVec(Runner()->Position(), expected, 2e-3f);
}

// The cases lie close on both sides of the gate's limit: 1.53 / 1.7 = 0.9 opens it, while 1.52 /
// 1.7 is about 0.894 and ends sadly, though both earn the multiplier 3. The last case, with no
// side and no balance, ends at progress 0.
INSTANTIATE_TEST_SUITE_P(
    ByBalance, LevelEndEnding,
    ::testing::Values(EndingCase{{TargetPlayerType::Angel, 1.7f}, true, 1, 3},
                      EndingCase{{TargetPlayerType::Angel, 1.53f}, true, 0.9f, 3},
                      EndingCase{{TargetPlayerType::Angel, 1.52f}, false, 1.52f / 1.7f, 3},
                      EndingCase{{TargetPlayerType::Demon, -1.53f}, true, 0.9f, 3},
                      EndingCase{{TargetPlayerType::Demon, -1.52f}, false, 1.52f / 1.7f, 3},
                      EndingCase{{TargetPlayerType::Demon, -0.5f}, false, 0.5f / 1.7f, 1},
                      EndingCase{{TargetPlayerType::Angel, 0.85f}, false, 0.5f, 2},
                      EndingCase{{TargetPlayerType::Angel, 0.3f, 20}, false, 0.3f / 1.7f + 0.2f, 2},
                      EndingCase{{TargetPlayerType::Human, 0}, false, 0, 1}));

struct StairCase {
  Arrival arrival;
  int heavenSteps;
  int hellSteps;
};
void PrintTo(const StairCase& c, std::ostream* os) { *os << Describe(c.arrival); }

class LevelEndStairs : public LevelEndFixture, public ::testing::WithParamInterface<StairCase> {};

// Without a finger the sequence waits on the stairs for as long as it takes.
TEST_P(LevelEndStairs, TheStepsGrowAsFarAsTheTransformationReaches) {
  const StairCase& c = GetParam();
  Arrive(c.arrival);
  // Twelve seconds are enough for all the steps to grow; without a finger nothing goes beyond
  // that, so the state must still be Battle.
  Seconds(12);
  // A balance of -0.5 gives 0.294 * 12 = 3.5, so the steps 0 to 3 stand, four in all. At 0.85 the
  // product is exactly 6 and the step with index 6 stays down.
  EXPECT_EQ(StepsShown(level.heavenStairs), c.heavenSteps);
  EXPECT_EQ(StepsShown(level.hellStairs), c.hellSteps);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
}

// Twelve steps a road: the steps whose index is below progress x 12 stand.
INSTANTIATE_TEST_SUITE_P(ByBalance, LevelEndStairs,
                         ::testing::Values(StairCase{{TargetPlayerType::Angel, 1.7f}, 12, 0},
                                           StairCase{{TargetPlayerType::Demon, -0.5f}, 0, 4},
                                           StairCase{{TargetPlayerType::Angel, 0.85f}, 6, 0},
                                           StairCase{{TargetPlayerType::Angel, 0.1f, 20}, 4, 0},
                                           StairCase{{TargetPlayerType::Demon, -1.7f}, 0, 12}));

TEST_F(LevelEndFixture, TheClimbGoesOnlyWhileAFingerIsDownAndTheHapticsFollowIt) {
  Arrive({TargetPlayerType::Angel, 1.7f});
  Seconds(12);  // the stairs have grown; the climb waits for a finger
  const engine::Vec3 waiting = Runner()->Position();
  haptics.messages.clear();
  Seconds(1);
  EXPECT_EQ(Runner()->Position(), waiting);
  EXPECT_EQ(haptics.Count(SendType::StartContinuousHaptic), 0);
  EXPECT_GE(haptics.Count(SendType::StopContinuousHaptic), 59);  // one every frame while no finger is down

  player.run.isClick = true;
  haptics.messages.clear();
  Seconds(1);
  const engine::Vec3 climbed = Runner()->Position();
  EXPECT_NEAR(glm::distance(climbed, waiting), player.tuning.walkSpeed, 0.1f);
  EXPECT_GT(climbed.y, waiting.y);
  EXPECT_GE(haptics.Count(SendType::StartContinuousHaptic), 59);
  EXPECT_EQ(haptics.Count(SendType::StopContinuousHaptic), 0);
  EXPECT_TRUE(player.run.isStair);

  player.run.isClick = false;
  Seconds(0.5f);
  const engine::Vec3 paused = Runner()->Position();
  EXPECT_FALSE(player.run.isStair);
  Seconds(0.5f);
  EXPECT_EQ(Runner()->Position(), paused);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
}

TEST_F(LevelEndFixture, ThePartsShrinkWithTheWayLeftAndAreNeutralAtTheTop) {
  Arrive({TargetPlayerType::Angel, 1.7f});
  Seconds(12);
  PlayerView* view = player.scene.playerView.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->angelHead, nullptr);
  const engine::Vec3 top = ClimbEnd(1, true);
  const float length = glm::distance(top, Runner()->Position());
  player.run.isClick = true;
  Until(20, [&] { return glm::distance(top, Runner()->Position()) < length / 2; });
  EXPECT_NEAR(view->angelHead->progress, 0.5f, 0.05f);
  Until(20, [&] { return Runner()->Position().z >= top.z; });
  EXPECT_EQ(view->angelHead->progress, 0.0f);
  EXPECT_EQ(player.transformation.headValue, 1.0f);  // only the look shrinks
}

// --- Wrong side: crying and the failed level --------------------------------

class LevelEndWrongSide : public LevelEndFixture, public ::testing::WithParamInterface<Arrival> {};

TEST_P(LevelEndWrongSide, StopsShortOfTheGateCriesAndFailsFourSecondsLater) {
  const Arrival& a = GetParam();
  engine::LogCapture log;
  Arrive(a);
  const float walk = level.GetDoorOffset() / (player.tuning.walkSpeed * 2);
  Seconds(walk + 3.9f);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle) << Describe(a);
  engine::test::ExpectVec(Runner()->Position(), {0, -0.05f, startZ + level.GetDoorOffset() - 1});
  ASSERT_NE(BattleWindow::Instance(), nullptr);
  EXPECT_FALSE(BattleWindow::Instance()->hasOpen);
  EXPECT_TRUE(player.scene.playerView->goCamera->ActiveSelf()) << "the crying close-up";

  Seconds(0.2f);
  ASSERT_TRUE(InGameOver()) << Describe(a);
  EXPECT_EQ(level.Level(), a.level);
  GameOverWindow* result = GameOverWindow::Instance();
  EXPECT_FALSE(result->isSuccess);
  EXPECT_TRUE(result->btnSkipAd->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Shown(level.goHeaven->GetTransform()));
  EXPECT_FALSE(Shown(level.goHell->GetTransform()));
  EXPECT_EQ(log.Count("【Skip Inter! IsRemoveAD_False:InterTime_False"), 0) << "no interstitial on a failure";
}

// A run fails if its balance does not fit its side: an angel needs more than 0, and a demon less.
// Without a gate either sign is wrong; exactly 0 is right there and stands among the endings
// above. The last case fails on level 2, so the unchanged number is not just the starting one.
INSTANTIATE_TEST_SUITE_P(BySide, LevelEndWrongSide,
                         ::testing::Values(Arrival{TargetPlayerType::Human, 0.1f}, Arrival{TargetPlayerType::Human, -0.1f},
                                           Arrival{TargetPlayerType::Angel, -0.3f}, Arrival{TargetPlayerType::Angel, 0},
                                           Arrival{TargetPlayerType::Demon, 0.3f, 0, 2}));

// --- The interstitial between levels -----------------------------------------

struct AdCase {
  int level;
  bool asked;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelEndInterstitial : public LevelEndFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LevelEndInterstitial, IsAskedForThroughTheGateFromLevelTwoOn) {
  // With the waiting time not over, the request is refused and leaves one log line, so counting
  // that line counts the requests.
  Zentor::AdManager::Instance()->isReadyInterTime = false;  // the request then shows in the log
  engine::LogCapture log;
  Arrive({TargetPlayerType::Angel, 1.0f, 0, GetParam().level});
  // By now the runner has passed the gate, and without a finger it waits at the stairs, so nothing
  // later in the ending can add a request.
  Seconds(4);
  // One line and no more, so the request must not be repeated in every frame either.
  EXPECT_EQ(log.Count("【Skip Inter! IsRemoveAD_False:InterTime_False"), GetParam().asked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ByLevel, LevelEndInterstitial,
                         ::testing::Values(AdCase{1, false}, AdCase{2, true}, AdCase{7, true}));

// --- The bonus ending ---------------------------------------------------------

struct BonusCase {
  bool god;
  int gold;       // after the payout
  int demonGold;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << (c.god ? "the god" : "the demon"); }

class LevelEndBonus : public LevelEndFixture, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(LevelEndBonus, PaysTheCacheOfItsSideOnceMoreAndClearsBoth) {
  const BonusCase& c = GetParam();
  player.run.nextIsGod = c.god;
  // Coins already paid once on contact; the caches count them since the last bonus level.
  currency.SetGold(10);
  currency.SetDemonGold(4);
  currency.angelGoldCache = 10;
  currency.demonGoldCache = 4;
  Arrive({TargetPlayerType::Human, 0, 0, 5});
  ASSERT_TRUE(level.isBonus);

  Until(5, InGameOver);
  ASSERT_TRUE(InGameOver());
  EXPECT_EQ(level.Level(), 6);
  EXPECT_EQ(GameOverWindow::Instance()->baseMul, 1.0f);
  EXPECT_EQ(GameOverWindow::Instance()->angelGold, 10);
  EXPECT_EQ(GameOverWindow::Instance()->demonGold, 4);
  // Paid as the result screen opens, once it has the caches.
  EXPECT_EQ(currency.Gold(), c.gold);
  EXPECT_EQ(currency.DemonGold(), c.demonGold);
  EXPECT_EQ(currency.angelGoldCache, 0);
  EXPECT_EQ(currency.demonGoldCache, 0);
  Seconds(2);
  EXPECT_EQ(currency.Gold(), c.gold) << "paid once";
  EXPECT_EQ(currency.DemonGold(), c.demonGold);
}

INSTANTIATE_TEST_SUITE_P(BySide, LevelEndBonus, ::testing::Values(BonusCase{true, 20, 4}, BonusCase{false, 10, 8}));

TEST_F(LevelEndFixture, TheBonusEndingBringsTheCharacterToTheEndAndTheCameraToItsPose) {
  Arrive({TargetPlayerType::Human, 0, 0, 5});
  Seconds(1);
  engine::test::ExpectVec(Runner()->Position(), level.GetStartPos()->Position(), 1e-3f);
  engine::test::ExpectVec(player.scene.goCamera->GetTransform()->Position(), level.trCamera3->Position(), 1e-3f);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
  Seconds(1.3f);
  EXPECT_TRUE(InGameOver());
}

}  // namespace
}  // namespace game
