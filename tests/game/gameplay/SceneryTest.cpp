// The decorations' behaviours: steady rotation and the sway of trees.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/gameplay/RotateProxy.h"
#include "game/gameplay/TreeSwinger.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::test::ExpectVec;

class SceneryTest : public engine::test::SceneFixture {
 protected:
  // A swinger with three trees, each turned its own way in the scene.
  TreeSwinger* MakeTrees() {
    auto* root = engine::GameObject::Create("Trees");
    for (int i = 0; i < 3; ++i) {
      auto* tree = engine::GameObject::Create("Tree", root->GetTransform());
      tree->GetTransform()->SetEulerAngles({0, 40.0f * i, 10});
    }
    return root->AddComponent<TreeSwinger>();
  }
  static float Sway(float amplitude, float speed, float t) { return amplitude * std::sin(t * speed); }
};

TEST_F(SceneryTest, ARotatorTurnsAtItsRatePerSecond) {
  auto* deco = engine::GameObject::Create("Crystal");
  deco->AddComponent<RotateProxy>()->dir = {0, 45, 10};
  Frames(4);  // 1 s
  ExpectVec(deco->GetTransform()->LocalEulerAngles(), {0, 45, 10}, 1e-3f);
}

TEST_F(SceneryTest, WithoutSpreadEveryTreeSwaysInPhaseAndKeepsTheHeading) {
  TreeSwinger* swinger = MakeTrees();
  swinger->swingSpeedX = 2;
  swinger->swingMaxAngleX = 6;
  swinger->direction = 30;
  Frames(3);
  ASSERT_EQ(swinger->trees.size(), 3u);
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
    EXPECT_TRUE(tree.speedX >= 1 && tree.speedX <= 2) << tree.speedX;
    EXPECT_TRUE(tree.maxAngleX >= 3 && tree.maxAngleX <= 5) << tree.maxAngleX;
    EXPECT_TRUE(tree.direction >= -90 && tree.direction <= 90) << tree.direction;
    EXPECT_FLOAT_EQ(tree.speedY, 1);
    // With y-sway on, the heading is not used: y follows its own sine.
    const engine::Vec3 expected = swinger->SwayAngles(tree, 1.25f);
    EXPECT_FLOAT_EQ(expected.y, Sway(5, 1, 1.25f));
  }
  EXPECT_NE(swinger->trees[0].speedX, swinger->trees[1].speedX);
}

TEST_F(SceneryTest, TreesAddedAfterTheFirstFrameAreNotSwayed) {
  TreeSwinger* swinger = MakeTrees();
  Frames(1);
  auto* late = engine::GameObject::Create("Late", swinger->GetTransform());
  late->GetTransform()->SetEulerAngles({0, 15, 0});
  Frames(3);
  EXPECT_EQ(swinger->trees.size(), 3u);
  ExpectVec(late->GetTransform()->EulerAngles(), {0, 15, 0}, 1e-3f);
}

}  // namespace
}  // namespace game
