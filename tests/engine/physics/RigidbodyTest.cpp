/*
 * Steps small scenes by 0.02 s at a time and checks how a Rigidbody moves its object: free fall,
 * switching between kinematic and dynamic, requested moves, and pushing. The crate tests share a
 * floor, a crate and its body built in SetUp; the others build their own scene in a world cleared
 * after each test. Results are read from the transform, the body's velocity or the shared trigger
 * log. The last test steps nothing and checks the component registry instead.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/log/Log.h"
#include "engine/template/ComponentRegistry.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// A 1-unit crate on a 10 x 1 x 10 floor whose top is at y = 0.
class FallingCrateTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, false);
    body = crate->AddComponent<Rigidbody>();
  }
  float Y() const { return crate->GetTransform()->Position().y; }
  // A kinematic ram 2 units behind the crate, moved 0.1 a step for 20 steps.
  void RamIntoTheCrate() {
    // The ram's front face starts at z = -1.5 and the crate's near face is at z = -0.5, so 10 of
    // the 20 steps close the gap and the other 10 push. The chain ends in a bool assignment, so
    // the body is looked up again by name.
    Box("Ram", {0, 3, -2}, {1, 1, 1}, false)->AddComponent<Rigidbody>()->isKinematic = true;
    Rigidbody* ram = GameObject::Find("Ram")->GetComponent<Rigidbody>();
    for (int i = 0; i < 20; ++i) {
      ram->MovePosition(ram->GetTransform()->Position() + Vec3(0, 0, 0.1f));
      Steps(1);
    }
  }

  GameObject* crate = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(FallingCrateTest, ADynamicBodyFallsUnderGravityAndComesToRestOnTheFloor) {
  Steps(10);  // 0.2 s: about g t^2 / 2 = 0.2 units down
  EXPECT_LT(Y(), 2.85f);
  EXPECT_GT(Y(), 2.7f);
  EXPECT_LT(body->Velocity().y, -1.5f);

  // The 2.5 units down to the floor take about 0.7 s, or 36 steps; the rest of the time lets the
  // crate settle with its centre half a unit above the floor.
  Steps(150);
  EXPECT_NEAR(Y(), 0.5f, 0.05f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
}

TEST_F(FallingCrateTest, SwitchingBetweenKinematicAndDynamicStopsAndReleasesTheBody) {
  body->SetKinematic(true);
  Steps(20);
  EXPECT_FLOAT_EQ(Y(), 3.0f);  // kinematic: gravity does nothing

  body->SetKinematic(false);
  Steps(20);
  float fallen = Y();
  EXPECT_LT(fallen, 2.5f);

  body->SetKinematic(true);  // held where it is, its speed gone
  Steps(10);
  EXPECT_FLOAT_EQ(Y(), fallen);
  EXPECT_EQ(body->Velocity(), Vec3(0));

  body->isKinematic = false;  // the field alone does the same as the setter
  Steps(150);
  EXPECT_NEAR(Y(), 0.5f, 0.05f);
}

TEST_F(FallingCrateTest, ABodyWithoutGravityKeepsTheVelocityItIsGiven) {
  body->useGravity = false;
  body->SetVelocity({1, 0, 0});
  Steps(50);  // 1 s
  EXPECT_NEAR(crate->GetTransform()->Position().x, 1.0f, 0.01f);
  EXPECT_NEAR(Y(), 3.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
}

TEST_F(FallingCrateTest, AKinematicBodyPushesTheDynamicCrateItMovesInto) {
  body->useGravity = false;
  RamIntoTheCrate();
  EXPECT_GT(crate->GetTransform()->Position().z, 0.3f);
  EXPECT_GT(body->Velocity().z, 0.5f);
}

// A crate at rest, free of gravity and unable to turn, costs the steps only
// collision detection until the ram reaches it; the ram then pushes with the
// speed of its own last move (5 units a second), not with all it moved since.
TEST_F(FallingCrateTest, ARestingCrateIsPushedAtTheRamsSpeedAfterStepsWithoutSimulation) {
  body->useGravity = false;
  body->freezeRotation = true;
  RamIntoTheCrate();
  EXPECT_GT(crate->GetTransform()->Position().z, 0.3f);
  EXPECT_GT(body->Velocity().z, 0.5f);
  // Ten moves of 0.1 counted as one step's motion would be 1 unit in 0.02 s, or 50 units a second;
  // the upper bounds rule that out.
  EXPECT_LT(body->Velocity().z, 10.0f);
  EXPECT_LT(crate->GetTransform()->Position().z, 2.0f);
}

TEST_F(PhysicsTest, APhysicsMoveWaitsForTheStepAndTheLastOneWins) {
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  auto* body = player->GetComponent<Rigidbody>();
  body->MovePosition({0, 0, 1});
  body->MovePosition({0, 0, 2});
  body->MoveRotation(math::Euler({0, 90, 0}));
  // The transform stays put until the step. The second target replaces the first instead of adding
  // to it, so the step lands on z = 2, with the rotation applied in the same step.
  EXPECT_EQ(player->GetTransform()->Position(), Vec3(0));
  EXPECT_TRUE(body->HasPendingMove());

  Steps(1);

  EXPECT_EQ(player->GetTransform()->Position(), Vec3(0, 0, 2));
  EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(body->HasPendingMove());
}

TEST_F(PhysicsTest, AKinematicBodyMovedStepByStepEntersEachTriggerOnItsWayOnce) {
  // The capsule reaches 0.5 ahead and a coin 0.15, so they overlap while their centres are within
  // about 0.65. Coins stand 2 apart: one contact ends before the next begins, and each lasts some
  // 20 steps without a second report.
  for (int i = 1; i <= 5; ++i) Record(Box("Coin" + std::to_string(i), {0, 1, 2.0f * i}, {0.3f, 0.3f, 0.3f}, true), "coin");
  Record(Box("Wall", {3, 1, 5}, {0.3f, 2, 10}, true), "wall");  // beside the lane: never touched
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  auto* body = player->GetComponent<Rigidbody>();

  for (int i = 0; i < 200; ++i) {  // 3 units per second for 4 s, as the runner walks
    body->MovePosition(player->GetTransform()->Position() + Vec3(0, 0, 3 * 0.02f));
    Steps(1);
  }

  EXPECT_NEAR(player->GetTransform()->Position().z, 12.0f, 1e-3f);
  EXPECT_EQ(log, (Strings{"coin hit Player", "coin hit Player", "coin hit Player", "coin hit Player",
                          "coin hit Player"}));
}

TEST_F(PhysicsTest, ADynamicRunnerWithoutGravityIsCarriedByPhysicsMovesThroughTriggers) {
  GameObject* player = Capsule("Player", {0, 0, 0}, false);
  Record(Box("Door", {0, 1, 3}, {6, 2, 0.2f}, true), "door");
  auto* body = player->GetComponent<Rigidbody>();
  for (int i = 0; i < 100; ++i) {
    body->MovePosition(player->GetTransform()->Position() + Vec3(0, 0, 0.05f));
    Steps(1);
  }
  EXPECT_NEAR(player->GetTransform()->Position().z, 5.0f, 1e-3f);
  EXPECT_NEAR(player->GetTransform()->Position().y, 0.0f, 1e-4f);
  EXPECT_EQ(log, Strings{"door hit Player"});
}

TEST_F(PhysicsTest, ALockedRotationIsNotTurnedByContacts) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  // The capsule's lower round end is centred at (0.3, 1) with radius 0.5, and the step's near top
  // corner is at (0.65, 0.5). They meet after a fall of about 0.14, off centre, which would tip a
  // body that is free to turn.
  GameObject* player = Capsule("Player", {0.3f, 0.5f, 0}, false);
  player->GetComponent<Rigidbody>()->useGravity = true;
  Box("Step", {0.9f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, false);  // knocks the capsule's side as it lands
  Steps(100);
  EXPECT_NEAR(math::Angle(player->GetTransform()->Rotation(), Quat(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, ADynamicBodyWithoutMassLogsAndStillFalls) {
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false);
  crate->AddComponent<Rigidbody>()->mass = 0;
  // The mass is already 0 when the capture starts, so the warning has to come from the steps
  // themselves.
  LogCapture capture;
  Steps(10);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Rigidbody: mass 0 on Crate is too small; using 0.0001"));
  EXPECT_LT(crate->GetTransform()->Position().y, 5.0f);
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesAStaticColliderBehind) {
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false);
  auto* body = crate->AddComponent<Rigidbody>();
  Steps(10);
  float y = crate->GetTransform()->Position().y;
  // Disabling the body stops the motion but keeps the collider: the crate hangs in the air, and
  // the ray, with nothing else in the scene to hit, still finds it.
  body->SetEnabled(false);
  Steps(10);
  EXPECT_FLOAT_EQ(crate->GetTransform()->Position().y, y);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  body->SetEnabled(true);
  Steps(10);
  EXPECT_LT(crate->GetTransform()->Position().y, y);
}

TEST_F(PhysicsTest, TheComponentsAreRegisteredWithTheirFieldsForTemplates) {
  struct Case {
    const char* className;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"Rigidbody", {"isKinematic", "useGravity", "mass", "freezeRotation"}},
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
  };
  // Whole lists are compared in order, so adding, renaming or reordering a registered field needs
  // the same change here.
  for (const Case& c : cases) {
    const ComponentType* type = ComponentRegistry::Find(c.className);
    ASSERT_NE(type, nullptr) << c.className;
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) names.push_back(f.name);
    EXPECT_EQ(names, c.fields) << c.className;
  }

  const ComponentType* capsule = ComponentRegistry::Find("CapsuleCollider");
  auto made = capsule->make();
  ComponentRegistry::ReadFields(*capsule, *made,
                                {{"isTrigger", true}, {"center", {0, 1, 0}}, {"radius", 0.3}, {"direction", 2}});
  auto& read = static_cast<CapsuleCollider&>(*made);
  EXPECT_TRUE(read.IsTrigger());
  EXPECT_EQ(read.Center(), Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(read.Radius(), 0.3f);
  EXPECT_EQ(read.Direction(), CapsuleCollider::Z_AXIS);
}

}  // namespace
}  // namespace physics_test
