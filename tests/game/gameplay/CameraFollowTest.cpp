// The main camera's follow and flights, and the end view's follow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/gameplay/CameraFollowProxy.h"
#include "game/gameplay/EndFollowProxy.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::test::ExpectVec;
// Frames of exactly this length run one fixed step each, so the tests can count physics steps by
// counting frames.
constexpr float STEP = engine::Time::kFixedDeltaTime;

// Each case repeats the smoothing for 150 steps and carries the velocity from one call to the
// next, because SmoothDamp updates it through its reference. At the end the position must be at
// the goal and the velocity gone.
TEST(CameraSmoothing, ReachesTheGoalWithoutPassingIt) {
  struct Case {
    engine::Vec3 from, goal, velocity;
    float smoothTime;
  };
  const Case cases[] = {
      {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, 0.2f},
      {{0, 6, -9}, {-2, 6, 1}, {0, 0, 0}, 0.2f},
      {{5, 0, 0}, {0, 0, 0}, {-40, 0, 0}, 0.2f},  // rushing at the goal: it must land on it, not beyond
      {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0},       // no smoothing time still converges
  };
  for (const Case& c : cases) {
    engine::Vec3 at = c.from, velocity = c.velocity;
    const engine::Vec3 axis = c.goal - c.from;
    for (int i = 0; i < 150; ++i) {
      at = CameraFollowProxy::SmoothDamp(at, c.goal, velocity, c.smoothTime, STEP);
      // The dot product with the line from start to goal is negative before the goal and positive
      // beyond it, so any overshoot shows in whatever direction the case runs. The tolerance
      // covers rounding only.
      EXPECT_LE(glm::dot(at - c.goal, axis), 1e-4f) << "passed the goal at step " << i;
    }
    EXPECT_NEAR(glm::length(at - c.goal), 0, 1e-4f);
    EXPECT_NEAR(glm::length(velocity), 0, 1e-3f);
  }
}

// The expected step is worked out by hand. A smoothing time of 0.2 gives the rate 2 / 0.2 = 10,
// the start lies -1 from the goal, and the velocity begins at 0. A polynomial stands in for
// exp(x), so k is the decay over one step.
TEST(CameraSmoothing, OneStepMatchesTheCriticallyDampedFormula) {
  engine::Vec3 velocity{0, 0, 0};
  const engine::Vec3 next = CameraFollowProxy::SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity, 0.2f, STEP);
  const float x = 10.0f * STEP;
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float temp = 10.0f * -1 * STEP;
  EXPECT_FLOAT_EQ(next.x, 1 + (-1 + temp) * k);
  EXPECT_FLOAT_EQ(velocity.x, -10.0f * temp * k);
}

// Puts the player at (1, 0, 2) and the camera at (4, 6.5, -7), tilted by 24 degrees. The expected
// positions in the tests are worked out from these numbers, so changing one changes them all.
class CameraFollowTest : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    player = engine::GameObject::Create("Player");
    player->GetTransform()->SetPosition({1, 0, 2});
    camera = engine::GameObject::Create("Main Camera");
    camera->GetTransform()->SetPosition({4, 6.5f, -7});
    camera->GetTransform()->SetEulerAngles({24, 0, 0});
    follow = camera->AddComponent<CameraFollowProxy>();
    follow->target.Set(player);
  }
  void Steps(int count) { Frames(count, STEP); }  // one fixed step per frame

  engine::GameObject* player = nullptr;
  engine::GameObject* camera = nullptr;
  CameraFollowProxy* follow = nullptr;
};

TEST_F(CameraFollowTest, StandsStillUntilToldToFollowButResetPlacesIt) {
  Steps(20);
  ExpectVec(camera->GetTransform()->Position(), {4, 6.5f, -7});
  // Camera minus player is (3, 6.5, -9). The sideways part is dropped from the offset, so Reset
  // moves the camera from x 4 to the player's x 1 and leaves y and z as they were.
  follow->Reset();
  ExpectVec(follow->offsetYZ, {0, 6.5f, -9});
  ExpectVec(camera->GetTransform()->Position(), {1, 6.5f, -7});
}

TEST_F(CameraFollowTest, FollowsTheTargetsLaneExactlyAndKeepsItsHeightAndDistance) {
  follow->isFollow = true;
  for (int i = 0; i < 100; ++i) {
    // The player runs at 3 units per second along z in a lane other than the starting one, so the
    // camera has to change lanes while it chases.
    player->GetTransform()->SetPosition({-2.5f, 0, 2 + 3 * STEP * i});
    Steps(1);
  }
  player->GetTransform()->SetPosition({-2.5f, 0, 8});
  // The smoothed distance lags behind a moving target. A hundred steps with the player at rest let
  // it settle at 8 - 9 = -1.
  Steps(100);
  ExpectVec(camera->GetTransform()->Position(), {-2.5f, 6.5f, -1}, 1e-4f);
  ExpectVec(camera->GetTransform()->EulerAngles(), {24, 0, 0}, 1e-3f);
}

TEST_F(CameraFollowTest, FliesToAViewpointAndTurnsBackWithoutFollowing) {
  follow->isFollow = true;
  auto* viewpoint = engine::GameObject::Create("targetCamera")->GetTransform();
  viewpoint->SetPosition({0, 3, 20});
  viewpoint->SetEulerAngles({5, 30, 0});

  follow->MoveToTarget(viewpoint);
  // The flight has to switch following off, otherwise the follow would pull the camera back from
  // the viewpoint.
  EXPECT_FALSE(follow->isFollow);
  // Eleven frames of 0.05 s make 0.55 s, by which time the flight must have arrived.
  Frames(11, 0.05f);
  ExpectVec(camera->GetTransform()->Position(), {0, 3, 20}, 1e-4f);
  ExpectVec(camera->GetTransform()->EulerAngles(), {5, 30, 0}, 1e-2f);

  // Only the angles go back to the starting ones; the camera stays at the viewpoint and does not
  // take up following again.
  follow->ResetRotate();
  Frames(11, 0.05f);
  ExpectVec(camera->GetTransform()->EulerAngles(), {24, 0, 0}, 1e-2f);
  ExpectVec(camera->GetTransform()->Position(), {0, 3, 20}, 1e-4f);
  EXPECT_FALSE(follow->isFollow);
}

TEST_F(CameraFollowTest, TheEndViewKeepsItsOwnLaneAndItsDistanceAhead) {
  auto* endView = engine::GameObject::Create("EndView");
  endView->GetTransform()->SetPosition({0.5f, 0, 22});
  auto* end = endView->AddComponent<EndFollowProxy>();
  end->target.Set(player);
  Frames(3);
  // The end view starts 20 units ahead of the player, from z 2 to z 22, and must not move while
  // following is off.
  ExpectVec(endView->GetTransform()->Position(), {0.5f, 0, 22});  // not following yet

  end->isFollow = true;
  player->GetTransform()->SetPosition({-3, 1, 10});
  Frames(1);
  // Height and distance come from the player, 1 + 0 and 10 + 20, while x stays at the view's own
  // 0.5 although the player moved to -3.
  ExpectVec(endView->GetTransform()->Position(), {0.5f, 1, 30});
  end->isFollow = false;
  player->GetTransform()->SetPosition({2, 0, 40});
  Frames(1);
  // With following off again the view keeps its last place and does not return to where it
  // started.
  ExpectVec(endView->GetTransform()->Position(), {0.5f, 1, 30});
}

TEST_F(CameraFollowTest, AFollowedSceneObjectIsFoundByItsName) {
  auto* other = engine::GameObject::Create("Main Camera 2");
  other->GetTransform()->SetPosition({0, 5, -5});
  auto* byName = other->AddComponent<EndFollowProxy>();
  // The target is given as a name instead of an object, so it has to be looked up in the scene.
  byName->target = SceneTarget("Player");
  byName->isFollow = true;
  Frames(1);
  ExpectVec(other->GetTransform()->Position(), {0, 5, -5});  // the offset taken now, against (1, 0, 2)
  player->GetTransform()->SetPosition({1, 0, 12});
  Frames(1);
  // The offset along z is -5 - 2 = -7, and with the player at 12 that gives 5.
  ExpectVec(other->GetTransform()->Position(), {0, 5, 5});
}

}  // namespace
}  // namespace game
