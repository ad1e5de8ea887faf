// The decorations' behaviours: steady rotation and the sway of trees.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/gameplay/RotateProxy.h"
#include "game/gameplay/TreeSwinger.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::test::ExpectVec;

// Checks two decorations that move by themselves: one that turns at a constant rate and a group of
// trees that sway on a sine of the time. The shared world's drawing flag decides whether they move
// in a frame, so the fixture turns it on and individual tests turn it off to play an unseen scene.
// Tests set a component's fields after creating it and before the first frame, then compare its
// angles with values worked out from the elapsed time.
class SceneryTest : public engine::test::SceneFixture {
 protected:
  // Drawn, as in a window; the cases of an unseen scene turn it off.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::World::Get().SetDrawing(true);
  }
  void TearDown() override {
    // The world is shared between tests, so the flag has to be put back or later fixtures would
    // run as drawn.
    engine::World::Get().SetDrawing(false);
    SceneFixture::TearDown();
  }
  // A swinger with three trees, each turned its own way in the scene.
  TreeSwinger* MakeTrees() {
    auto* root = engine::GameObject::Create("Trees");
    for (int i = 0; i < 3; ++i) {
      auto* tree = engine::GameObject::Create("Tree", root->GetTransform());
      tree->GetTransform()->SetEulerAngles({0, 40.0f * i, 10});
    }
    // The trees are in place before the component is added, and its settings can still be changed
    // afterwards, because it gathers the trees and draws their values no earlier than the first
    // frame.
    return root->AddComponent<TreeSwinger>();
  }
  // The product of time and speed is taken in radians, while the amplitude and the result are in
  // degrees.
  static float Sway(float amplitude, float speed, float t) { return amplitude * std::sin(t * speed); }
};

// Frames of 0.25 s, each drawn or not; the turn is the same for the time once drawn.
TEST_F(SceneryTest, ARotatorTurnsAtItsRateWhileDrawnAndCatchesUpAfterBeingUnseen) {
  struct Case {
    const char* name;
    std::vector<bool> drawn;
    engine::Vec3 angles;  // after the last frame
  };
  // Four frames make one second, so a rate of 45 gives 45 degrees once the last frame is drawn,
  // whatever was skipped before. In the last row only the first two frames count, 0.5 s, giving
  // 22.5 and 5.
  const Case cases[] = {{"drawn throughout", {true, true, true, true}, {0, 45, 10}},
                        {"unseen, then drawn", {false, false, false, true}, {0, 45, 10}},
                        {"drawn, unseen, drawn", {true, false, false, true}, {0, 45, 10}},
                        {"unseen throughout", {false, false, false, false}, {0, 0, 0}},
                        {"drawn, then unseen", {true, true, false, false}, {0, 22.5f, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto* deco = engine::GameObject::Create("Crystal");
    deco->AddComponent<RotateProxy>()->dir = {0, 45, 10};
    for (bool drawn : c.drawn) {
      engine::World::Get().SetDrawing(drawn);
      Frames(1);
    }
    ExpectVec(deco->GetTransform()->LocalEulerAngles(), c.angles, 1e-3f);
  }
}

TEST_F(SceneryTest, UnseenTreesHoldStillAndTakeTheSwayOfTheTimeWhenDrawnAgain) {
  TreeSwinger* swinger = MakeTrees();
  swinger->swingSpeedX = 2;
  swinger->swingMaxAngleX = 6;
  swinger->direction = 30;
  engine::World::Get().SetDrawing(false);
  Frames(3);
  ASSERT_EQ(swinger->trees.size(), 3u);
  // While unseen the trees keep the turn the scene gave them, including the 10 degrees about z
  // that the first drawn frame then replaces.
  for (int i = 0; i < 3; ++i)
    ExpectVec(swinger->trees[i].tree->GetTransform()->EulerAngles(), {0, 40.0f * i, 10}, 1e-3f);
  engine::World::Get().SetDrawing(true);
  Frames(1);
  const float t = engine::Time::Now();
  for (const SwingingTree& tree : swinger->trees) {
    const float x = Sway(6, 2, t);
    // Angles are read back between 0 and 360, so a sway of -2 appears as 358 and the expected
    // value has to be shifted the same way.
    ExpectVec(tree.tree->GetTransform()->EulerAngles(), {x < 0 ? x + 360 : x, 30, 0}, 1e-2f);
  }
}

TEST_F(SceneryTest, WithoutSpreadEveryTreeSwaysInPhaseAndKeepsTheHeading) {
  TreeSwinger* swinger = MakeTrees();
  swinger->swingSpeedX = 2;
  swinger->swingMaxAngleX = 6;
  swinger->direction = 30;
  Frames(3);
  ASSERT_EQ(swinger->trees.size(), 3u);
  // One time serves all three trees: without a spread, any difference in phase between them would
  // fail against the same x.
  const float t = engine::Time::Now();
  for (const SwingingTree& tree : swinger->trees) {
    // The scene's own turn is replaced by the sway.
    const engine::Vec3 angles = tree.tree->GetTransform()->EulerAngles();
    const float x = Sway(6, 2, t);
    EXPECT_NEAR(angles.x, x < 0 ? x + 360 : x, 1e-2f);
    EXPECT_NEAR(angles.y, 30, 1e-2f);
    EXPECT_NEAR(angles.z, 0, 1e-2f);
  }
}

TEST_F(SceneryTest, SpreadsGiveEachTreeItsOwnValuesWithinTheirRanges) {
  // A fixed seed makes the drawn values the same on every run, so the check at the end that two
  // trees differ cannot fail by chance.
  engine::Random::Seed(7);
  TreeSwinger* swinger = MakeTrees();
  swinger->swingSpeedX = 1.5f;
  swinger->swingSpeedRandomnessX = 0.5f;
  swinger->swingMaxAngleX = 4;
  swinger->swingMaxAngleRandomnessX = 1;
  swinger->direction = 0;
  swinger->directionRandomness = 90;
  swinger->enableYAxisSwinging = true;
  swinger->swingSpeedY = 1;
  swinger->swingMaxAngleY = 5;
  Frames(2);
  ASSERT_EQ(swinger->trees.size(), 3u);
  for (const SwingingTree& tree : swinger->trees) {
    // A spread reaches to both sides of its base value: 1.5 with 0.5 allows 1 to 2, 4 with 1
    // allows 3 to 5, and 0 with 90 allows -90 to 90.
    EXPECT_TRUE(tree.speedX >= 1 && tree.speedX <= 2) << tree.speedX;
    EXPECT_TRUE(tree.maxAngleX >= 3 && tree.maxAngleX <= 5) << tree.maxAngleX;
    EXPECT_TRUE(tree.direction >= -90 && tree.direction <= 90) << tree.direction;
    EXPECT_FLOAT_EQ(tree.speedY, 1);
    // With y-sway on, the heading is not used: y follows its own sine.
    const engine::Vec3 expected = swinger->SwayAngles(tree, 1.25f);
    EXPECT_FLOAT_EQ(expected.y, Sway(5, 1, 1.25f));
  }
  // Guards against one draw being shared by the whole group, which the range checks alone would
  // accept.
  EXPECT_NE(swinger->trees[0].speedX, swinger->trees[1].speedX);
}

TEST_F(SceneryTest, TreesAddedAfterTheFirstFrameAreNotSwayed) {
  TreeSwinger* swinger = MakeTrees();
  // This frame fixes the list of trees. A child added later keeps its own turn, so trees spawned
  // while the scene runs will stand still.
  Frames(1);
  auto* late = engine::GameObject::Create("Late", swinger->GetTransform());
  late->GetTransform()->SetEulerAngles({0, 15, 0});
  Frames(3);
  EXPECT_EQ(swinger->trees.size(), 3u);
  ExpectVec(late->GetTransform()->EulerAngles(), {0, 15, 0}, 1e-3f);
}

}  // namespace
}  // namespace game
