// The autoplay bot's decisions: the plan of a level under each policy, the
// lane it steers into from what lies ahead, and how it names a level's end.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayPolicy.h"
#include "app/TrackSight.h"
#include "engine/log/Log.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "tests/support/SceneFixture.h"

namespace app {
namespace {

using Kind = TrackSight::Kind;
using Sighting = TrackSight::Sighting;

// The draws 0 and 0x100 differ in one bit, and here that bit flips the gate of Careless and Wrong.
// Angel is given 0x100, which sends Careless to the demon gate, and still keeps its own side.
// Wrong collects the side opposite to its gate, the others the same side.
TEST(AutoplayPolicyTest, EachPolicyPlansItsGateAndTheSideItCollects) {
  struct Case {
    AutoplayPolicy policy;
    uint32_t draw;
    LevelPlan plan;
  } cases[] = {
      {AutoplayPolicy::Angel, 0x100, {AutoplayPolicy::Angel, TrackSide::Angel, TrackSide::Angel}},
      {AutoplayPolicy::Demon, 0, {AutoplayPolicy::Demon, TrackSide::Demon, TrackSide::Demon}},
      {AutoplayPolicy::Careless, 0, {AutoplayPolicy::Careless, TrackSide::Angel, TrackSide::Angel}},
      {AutoplayPolicy::Careless, 0x100, {AutoplayPolicy::Careless, TrackSide::Demon, TrackSide::Demon}},
      {AutoplayPolicy::Wrong, 0, {AutoplayPolicy::Wrong, TrackSide::Angel, TrackSide::Demon}},
      {AutoplayPolicy::Wrong, 0x100, {AutoplayPolicy::Wrong, TrackSide::Demon, TrackSide::Angel}},
  };
  for (const Case& c : cases) {
    const LevelPlan plan = PlanLevel(c.policy, c.draw);
    EXPECT_EQ(plan.policy, c.plan.policy) << AutoplayPolicyName(c.policy) << " " << c.draw;
    EXPECT_EQ(plan.gate, c.plan.gate) << AutoplayPolicyName(c.policy) << " " << c.draw;
    EXPECT_EQ(plan.collect, c.plan.collect) << AutoplayPolicyName(c.policy) << " " << c.draw;
  }
}

// PlanLevel has to resolve Random to a real policy, and the plan carries the resolved one.
TEST(AutoplayPolicyTest, RandomDrawsEveryOtherPolicyAndNeverItself) {
  std::set<AutoplayPolicy> drawn;
  for (uint32_t draw = 0; draw < 64; ++draw) {
    const LevelPlan plan = PlanLevel(AutoplayPolicy::Random, draw);
    EXPECT_NE(plan.policy, AutoplayPolicy::Random);
    // The same draw is the same plan: a seeded run replays.
    EXPECT_EQ(PlanLevel(AutoplayPolicy::Random, draw).gate, plan.gate);
    drawn.insert(plan.policy);
  }
  // Random is ruled out above, so four distinct values mean that each of the other four policies
  // came up within the 64 draws.
  EXPECT_EQ(drawn.size(), 4u);
}

// Each policy's name has to parse back to the same policy, so what a log prints can be typed as an
// option.
TEST(AutoplayPolicyTest, NamesReadBackAndOthersAreRefused) {
  for (AutoplayPolicy policy : {AutoplayPolicy::Angel, AutoplayPolicy::Demon, AutoplayPolicy::Careless,
                                AutoplayPolicy::Wrong, AutoplayPolicy::Random})
    EXPECT_EQ(ParseAutoplayPolicy(AutoplayPolicyName(policy)), policy);
  // The match is exact: a capital letter, a trailing space or an empty text is refused instead of
  // being trimmed or mapped to a default.
  for (const char* bad : {"", "Angel", "angel ", "human"}) EXPECT_FALSE(ParseAutoplayPolicy(bad)) << bad;
}

// Builds a sighting by its place; halfLength keeps the default of Sighting. The braces fill the
// first two members, so their order matters here.
Sighting At(Kind kind, bool angel, float x, float z, float halfWidth = 0.5f) {
  Sighting s{kind, angel};
  s.x = x;
  s.z = z;
  s.halfWidth = halfWidth;
  return s;
}

Sighting PoolAt(bool angel, float x, float z, float halfLength) {
  Sighting s = At(Kind::Pool, angel, x, z, 0.9f);
  s.halfLength = halfLength;
  return s;
}

// The expected ranges are loose on purpose, so the weights may be tuned while the choice holds. In
// the first case the angel gate spans -1.75 +/- 1.5, from -3.25 to -0.25, and any lane from -3 to
// -0.5 goes through it. In the last case the same gate has an obstacle in front, and lanes up to
// -0.3 still count: hitting the obstacle is better than taking the demon gate.
TEST(TrackSightTest, TheBotSteersForWhatItsPlanWantsAndAwayFromHarm) {
  const LevelPlan angel{AutoplayPolicy::Angel, TrackSide::Angel, TrackSide::Angel};
  const LevelPlan wrong{AutoplayPolicy::Wrong, TrackSide::Angel, TrackSide::Demon};
  struct Case {
    const char* what;
    std::vector<Sighting> ahead;
    float x;
    LevelPlan plan;
    bool gatePassed;
    float expectLow, expectHigh;  // the lane lands in this range
  } cases[] = {
      {"its gate on the left, the other on the right",
       {At(Kind::Gate, true, -1.75f, 6, 1.5f), At(Kind::Gate, false, 1.75f, 6, 1.5f)}, 1.5f, angel, false, -3, -0.5f},
      {"a passed gate no longer counts; the wanted pick-up does",
       {At(Kind::Gate, false, 1.75f, 3, 1.5f), At(Kind::Item, true, -2, 4)}, 1.5f, angel, true, -2.5f, -1.5f},
      {"the other side's pick-up in its lane is left",
       {At(Kind::Item, false, 0, 3), At(Kind::Item, true, 2, 4)}, 0, angel, true, 1.5f, 2.5f},
      {"an obstacle before the pick-up weighs more",
       {At(Kind::Obstacle, true, 2, 3, 0.6f), At(Kind::Item, true, 2, 4)}, 2, angel, true, -2.5f, 1.0f},
      {"a long pool of its side is worth more than a pick-up of the other side on the way",
       {PoolAt(true, -2, 5, 3), PoolAt(false, 0, 5, 3), At(Kind::Item, false, -2, 2.5f)}, 0, angel, true, -2.5f, -1.1f},
      {"the wrong plan goes for the other side after its gate",
       {At(Kind::Item, true, -2, 4), At(Kind::Item, false, 2, 4)}, 0, wrong, true, 1.5f, 2.5f},
      {"nothing ahead: it keeps its lane", {}, 0.7f, angel, true, 0.69f, 0.71f},
      {"what is behind does not count", {At(Kind::Item, true, 2, -1)}, 0, angel, true, -0.01f, 0.01f},
      {"too near to reach across: it keeps its lane", {At(Kind::Item, true, 2.5f, 0.2f)}, -2, angel, true, -2.01f,
       -1.99f},
      {"a swerve that would clip an obstacle waits until it is passed",
       {At(Kind::Obstacle, true, 0, 0.3f, 0.9f), At(Kind::Item, true, 0, 3)}, -1.5f, angel, true, -2.5f, -1.4f},
      {"the wrong gate outweighs an obstacle before the right one",
       {At(Kind::Obstacle, true, -1.75f, 3, 0.9f), At(Kind::Gate, true, -1.75f, 6, 1.5f),
        At(Kind::Gate, false, 1.75f, 6, 1.5f)},
       0, angel, false, -3, -0.3f},
  };
  for (const Case& c : cases) {
    // The bot stands at z = 0 in every case, so a sighting with a negative z is behind it.
    const float lane = TrackSight::BestLane(c.ahead, c.x, 0, c.plan, c.gatePassed);
    EXPECT_GE(lane, c.expectLow) << c.what;
    EXPECT_LE(lane, c.expectHigh) << c.what;
  }
}

// The balance counts by its size, not its sign: 1.53 and -1.53 both give the gate, 1.52 is just
// short of it and gives the sad ending. A failed level is "cry" whatever the balance or bonus, and
// a bonus comes before the balance, so 0.2 with a bonus is not "sad".
TEST(AutoplayTest, TheEndingIsNamedFromTheResultAndTheFinalBalance) {
  struct Case {
    bool failed, bonus;
    float balance;
    const char* ending;
  } cases[] = {
      {false, false, 1.53f, "gate"}, {false, false, -1.53f, "gate"}, {false, false, 1.7f, "gate"},
      {false, false, 1.52f, "sad"},  {false, false, 0, "sad"},       {true, false, 1.7f, "cry"},
      {false, true, 0.2f, "bonus"},  {true, true, 0, "cry"},
  };
  for (const Case& c : cases) EXPECT_EQ(Autoplay::Ending(c.failed, c.bonus, c.balance), c.ending) << c.balance;
}

// A main screen without its start button (a broken window template) never
// starts a level: the bot gives up after MAX_LEVEL_SECONDS as it does on a
// level that never ends, and says it got stuck.
class AutoplayStuckTest : public engine::test::SceneFixture {};

TEST_F(AutoplayStuckTest, AMainScreenWithoutAStartButtonStopsTheRunAsStuck) {
  // The state is set by hand and no main window is opened, so the bot finds no button to press.
  game::GameStateMgr::Instance().curState = game::GameState::Main;
  engine::LogCapture log;
  Autoplay& bot = Autoplay::Get();
  bot.Start({1, AutoplayPolicy::Angel, 1});
  // The cast drops the fraction, and adding up DT may drift a little, so the limit is tested with
  // two frames to spare on each side: still running at frames - 2, finished by frames + 2.
  const int frames = static_cast<int>(Autoplay::MAX_LEVEL_SECONDS / DT);
  Frames(frames - 2);
  EXPECT_FALSE(bot.Finished());
  Frames(4);
  EXPECT_TRUE(bot.Finished());
  EXPECT_TRUE(bot.Stuck());
  // The level never started, so it does not count as played.
  EXPECT_EQ(bot.LevelsPlayed(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Autoplay: level=" + std::to_string(game::LevelMgr::Instance().Level()) +
                               " stuck on Main after 600 s; stopping"));
  // Get hands out the bot that other tests use too, so its run is ended here.
  bot.Stop();
}

}  // namespace
}  // namespace app
