// The counting text: which changes jump and which count, the count's course
// and end, and the jump after being hidden.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/screens/AnimText.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Gives each test a scene of its own and a text whose head "x" stands before the number, so 5
// shows as "x5".
class AnimTextTest : public engine::test::SceneFixture {
 protected:
  AnimText* Make() {
    AnimText* t = engine::GameObject::Create("txt")->AddComponent<AnimText>();
    t->SetHeadStr("x");
    return t;
  }
};

TEST_F(AnimTextTest, SmallChangesAndTheFirstChangeJumpLargeOnesCount) {
  struct Case {
    int32_t from, to;
    bool jumps;
  };
  // A distance of up to 3 jumps in either direction, and 4 already counts. The last pair is
  // 4294967295 apart, which would overflow if subtracted as int32 and could pass for a small
  // change.
  const Case cases[] = {
      {0, 3, true},    {10, 7, true},     {0, 4, false},  {50, 10, false},
      {INT32_MIN, INT32_MAX, false},  // a distance beyond 32 bits still counts
  };
  for (const Case& c : cases) {
    Reset();
    AnimText* t = Make();
    t->SetTarget(c.from);  // the first change always jumps
    EXPECT_EQ(t->GetText(), "x" + std::to_string(c.from));
    t->SetTarget(c.to);
    // Read before any frame has run, so the text can equal the target only if the change jumped.
    EXPECT_EQ(t->GetText() == "x" + std::to_string(c.to), c.jumps) << c.from << " -> " << c.to;
    Frames(3, 0.25f);  // past animTime
    EXPECT_EQ(t->GetText(), "x" + std::to_string(c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(t->curValue, c.to);
  }
}

TEST_F(AnimTextTest, ACountMovesSteadilyTowardsTheTargetAndLandsOnIt) {
  AnimText* t = Make();
  t->SetTarget(0);
  t->SetTarget(100);
  std::vector<int32_t> shown;
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.1f);
    shown.push_back(t->curValue);
  }
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  // The second sample is taken 0.2 seconds in, when the count must be strictly between its ends.
  // By 0.6 seconds it must show exactly 100.
  EXPECT_GT(shown[1], 0);
  EXPECT_LT(shown[1], 100);
  EXPECT_EQ(shown.back(), 100);
}

TEST_F(AnimTextTest, TheFirstChangeAfterBeingHiddenJumps) {
  AnimText* t = Make();
  t->SetTarget(0);
  // Without the hiding, going from 0 to 500 would count. Switching the object off and on makes the
  // next change a first one again.
  t->GetGameObject()->SetActive(false);
  t->GetGameObject()->SetActive(true);
  t->SetTarget(500);
  EXPECT_EQ(t->GetText(), "x500");
}

}  // namespace
}  // namespace game
