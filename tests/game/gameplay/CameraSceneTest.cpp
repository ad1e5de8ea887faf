// The start-up scene's followers: the main camera behind "Player" and the end
// view with its gate ahead of it, their offsets taken as the scene wakes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/template/Scenes.h"
#include "game/gameplay/CameraFollowProxy.h"
#include "game/gameplay/EndFollowProxy.h"
#include "tests/support/ExpectVec.h"

namespace game {
namespace {

using engine::test::ExpectVec;

// Works on the real start-up scene instead of objects built by hand. The world is cleared after
// each test, since objects left in it would be found by name or tag in the next one.
class CameraSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::Scenes::Load("Scene/Launch")); }
  void TearDown() override { engine::World::Get().Clear(); }
};

TEST_F(CameraSceneTest, TheMainCameraFollowsThePlayerFromBehindAndAbove) {
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  engine::GameObject* player = engine::GameObject::Find("Player");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(player, nullptr);
  auto* follow = camera->GetComponent<CameraFollowProxy>();
  ASSERT_NE(follow, nullptr);
  // The target must resolve to the transform of the very object found by name, not to a copy or
  // another object.
  EXPECT_EQ(follow->target.Get(), player->GetTransform());
  EXPECT_TRUE(follow->isFollow);
  // No frame is run before this, so camera and player still stand where the scene put them and the
  // stored offset can be compared with the distance between them.
  const engine::Vec3 offset = camera->GetTransform()->Position() - player->GetTransform()->Position();
  ExpectVec(follow->offsetYZ, {0, offset.y, offset.z});
  // These are bounds, not exact values: the camera has to be above and behind the player, with
  // some room to adjust the scene.
  EXPECT_GT(follow->offsetYZ.y, 3);
  EXPECT_LT(follow->offsetYZ.z, -3);
  EXPECT_NEAR(follow->originEul.x, 24, 0.5f);
}

TEST_F(CameraSceneTest, TheEndViewWaitsAboutTwentyUnitsAheadWithItsGate) {
  engine::GameObject* endView = engine::GameObject::Find("EndView");
  ASSERT_NE(endView, nullptr);
  auto* follow = endView->GetComponent<EndFollowProxy>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.Get(), engine::GameObject::Find("Player")->GetTransform());
  EXPECT_TRUE(follow->isFollow);
  EXPECT_NEAR(follow->offsetYZ.z, 20, 2);
  // The gate has to be a child of the end view, as only then does it move along with it.
  EXPECT_NE(endView->GetTransform()->Find("Door"), nullptr);
}

}  // namespace
}  // namespace game
