// The animator keeps the bones it samples from frame to frame; a bone whose
// object is destroyed must drop out at once, and a change of state must bring
// that state's own bones.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

const char* LEGS = R"({
  "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Hover", "type": "trigger"}],
  "states": [
    {"name": "Walk", "clip": {"kind": "walk", "length": 1, "amplitude": 30,
                              "leftLeg": "L Thigh", "rightLeg": "R Thigh", "leftArm": "L Arm", "rightArm": "R Arm"}},
    {"name": "Hover", "clip": {"kind": "hover", "length": 1, "amplitude": 0.5, "bone": "Hips"}}
  ],
  "transitions": [
    {"from": "Walk", "to": "Hover", "conditions": [{"parameter": "Hover"}]},
    {"from": "Hover", "to": "Walk", "conditions": [{"parameter": "Walk"}]}
  ]
})";

class AnimatorBonesTest : public engine::test::SceneFixture {};

float Swing(Transform* bone) { return math::ToEuler(bone->LocalRotation()).x; }

TEST_F(AnimatorBonesTest, ADestroyedBoneDropsOutAndTheStatesTakeTheirOwnBones) {
  GameObject* root = GameObject::Create("Player");
  Transform* hips = GameObject::Create("Hips", root->GetTransform())->GetTransform();
  Transform* leftLeg = GameObject::Create("L Thigh", root->GetTransform())->GetTransform();
  GameObject* rightLeg = GameObject::Create("R Thigh", root->GetTransform());
  GameObject::Create("L Arm", root->GetTransform());
  GameObject::Create("R Arm", root->GetTransform());
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(AnimatorController::FromText(LEGS, "test"));

  animator->Advance(0.25f);  // a quarter cycle: full swing
  EXPECT_NEAR(Swing(leftLeg), 30.0f, 0.5f);
  EXPECT_NEAR(Swing(rightLeg->GetTransform()), 330.0f, 0.5f);

  GameObject::Destroy(rightLeg);
  World::Get().FlushDestroyed();
  animator->Advance(0.5f);  // three quarters: the other way
  EXPECT_NEAR(Swing(leftLeg), 330.0f, 0.5f);

  animator->SetTrigger("Hover");
  animator->Advance(0.25f);  // the walk's leg is back at rest
  EXPECT_EQ(animator->CurrentStateName(), "Hover");
  EXPECT_NEAR(Swing(leftLeg), 0.0f, 0.5f);
  animator->Advance(0.25f);  // the hover's own bone at the top of its bob
  EXPECT_NEAR(hips->LocalPosition().y, 0.5f, 1e-3f);
  EXPECT_NEAR(Swing(leftLeg), 0.0f, 0.5f);

  animator->SetTrigger("Walk");
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  EXPECT_NEAR(hips->LocalPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Swing(leftLeg), 0.0f, 0.5f);  // the new state starts at its time 0
  animator->Advance(0.25f);
  EXPECT_NEAR(Swing(leftLeg), 30.0f, 0.5f);
}

}  // namespace
