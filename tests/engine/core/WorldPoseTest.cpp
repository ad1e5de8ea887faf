// The world rotation and scale are kept with the world matrix and refreshed
// after a move; a move anywhere up the chain must reach every descendant.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace engine;
using engine::test::SceneFixture;

class WorldPoseTest : public SceneFixture {};

// Compares each axis within 1e-4, because poses worked out through rotations carry float rounding
// and would fail an exact comparison.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(WorldPoseTest, AnAncestorsMoveReachesTheGrandchildAfterItWasRead) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->GetTransform());
  GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
  leaf->GetTransform()->SetLocalPosition({0, 0, 1});
  Transform* t = leaf->GetTransform();
  ExpectNear(t->EulerAngles(), {0, 0, 0}, "before");  // read once so the pose is kept
  ExpectNear(t->LossyScale(), {1, 1, 1}, "before");

  // A yaw of 90 takes +z to +x, so the leaf's local (0, 0, 1) lands on (1, 0, 0) and its forward
  // points the same way.
  root->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  ExpectNear(t->EulerAngles(), {0, 90, 0}, "root turned");
  ExpectNear(t->Position(), {1, 0, 0}, "root turned");
  ExpectNear(t->Forward(), {1, 0, 0}, "root turned");

  mid->GetTransform()->SetLocalScale({2, 3, 4});
  ExpectNear(t->LossyScale(), {2, 3, 4}, "mid scaled");
  // Scales multiply axis by axis down the chain: 0.5 × 2 = 1, 1 × 3 = 3 and 1 × 4 = 4.
  root->GetTransform()->SetLocalScale({0.5f, 1, 1});
  ExpectNear(t->LossyScale(), {1, 3, 4}, "root scaled too");
  ExpectNear(mid->GetTransform()->LossyScale(), {1, 3, 4}, "mid");
}

TEST_F(WorldPoseTest, AReparentedObjectTakesItsNewParentsPose) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  b->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child", a->GetTransform());
  Transform* t = child->GetTransform();
  // Read once under A, so that a kept pose exists which the re-parenting has to replace.
  ExpectNear(t->EulerAngles(), {0, 0, 0}, "under A");

  t->SetParent(b->GetTransform(), false);  // keeps the local pose
  ExpectNear(t->EulerAngles(), {0, 0, 90}, "under B");
  ExpectNear(t->LossyScale(), {2, 2, 2}, "under B");

  // A has no turn and unit scale here, so keeping the world pose leaves the child with a local
  // roll of 90 and a local scale of 2.
  t->SetParent(a->GetTransform(), true);  // keeps the world pose
  ExpectNear(t->EulerAngles(), {0, 0, 90}, "back under A");
  ExpectNear(t->LossyScale(), {2, 2, 2}, "back under A");
  // The child's local roll of 90 and A's -90 cancel to 0. A world pose still kept from before
  // would show 90.
  a->GetTransform()->SetLocalEulerAngles({0, 0, -90});
  ExpectNear(t->EulerAngles(), {0, 0, 0}, "A turned back");
}

}  // namespace
