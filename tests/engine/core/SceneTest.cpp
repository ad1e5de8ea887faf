#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using SceneTest = test::SceneFixture;
using test::ExpectVec;

// Win_MainWindow
//   Root (inactive)
//     Panel (inactive)
//       btnStart
//     btnStart        <- a second one, found only by a direct path
//   Root              <- a later sibling with the same name is never reached
//     Other
struct WindowTree {
  GameObject* window = GameObject::Create("Win_MainWindow");
  GameObject* root = GameObject::Create("Root", window->GetTransform());
  GameObject* panel = GameObject::Create("Panel", root->GetTransform());
  GameObject* deepButton = GameObject::Create("btnStart", panel->GetTransform());
  GameObject* button = GameObject::Create("btnStart", root->GetTransform());
  GameObject* secondRoot = GameObject::Create("Root", window->GetTransform());
  GameObject* other = GameObject::Create("Other", secondRoot->GetTransform());
  WindowTree() {
    root->SetActive(false);
    panel->SetActive(false);
  }
};

TEST_F(SceneTest, ChildPathsLookThroughInactiveChildrenAndFailOnAMissingStep) {
  WindowTree tree;
  Transform* w = tree.window->GetTransform();
  struct Case {
    const char* path;
    GameObject* expected;
  };
  const Case cases[] = {
      {"Root", tree.root},
      {"Root/btnStart", tree.button},
      {"Root/Panel/btnStart", tree.deepButton},
      {"Root/Other", nullptr},         // only under the first "Root"
      {"Root/Missing/btnStart", nullptr},  // a missing middle step
      {"Panel/btnStart", nullptr},     // not a direct child of the window
      {"Root/Panel/btnStart/More", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Transform* found = w->Find(c.path);
    EXPECT_EQ(found ? found->GetGameObject() : nullptr, c.expected);
  }

  // A child on its way out is skipped.
  GameObject::Destroy(tree.button);
  EXPECT_EQ(w->Find("Root/btnStart"), nullptr);
}

TEST_F(SceneTest, GlobalFindSeesActiveObjectsOnly) {
  WindowTree tree;
  EXPECT_EQ(GameObject::Find("Win_MainWindow/Root/Other"), nullptr);  // first Root is inactive
  EXPECT_EQ(GameObject::Find("btnStart"), nullptr);
  EXPECT_EQ(GameObject::Find("Other"), tree.other);
  tree.root->SetActive(true);
  EXPECT_EQ(GameObject::Find("Win_MainWindow/Root/btnStart"), tree.button);
  EXPECT_EQ(GameObject::Find("btnStart"), tree.button);  // depth first: Panel is still inactive
}

struct Pickup : Component {};
struct Coin : Pickup {};

TEST_F(SceneTest, ObjectsAreFoundByTagAndComponentsByType) {
  GameObject* level = GameObject::Create("Level");
  GameObject* a = GameObject::Create("a", level->GetTransform());
  GameObject* b = GameObject::Create("b", level->GetTransform());
  GameObject* hidden = GameObject::Create("hidden", level->GetTransform());
  a->SetTag("Angel");
  b->SetTag("Angel");
  hidden->SetTag("Angel");
  hidden->SetActive(false);
  Coin* coin = b->AddComponent<Coin>();
  Pickup* pickup = hidden->AddComponent<Pickup>();

  EXPECT_EQ(GameObject::FindWithTag("Angel"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Angel"), (std::vector<GameObject*>{a, b}));
  EXPECT_EQ(GameObject::FindWithTag("Demon"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Pickup>(), coin);  // a derived type counts
  EXPECT_EQ(GameObject::FindObjectsOfType<Pickup>(true), (std::vector<Pickup*>{coin, pickup}));
  EXPECT_EQ(level->GetComponentInChildren<Pickup>(), coin);
  EXPECT_EQ(b->GetComponentInParent<Coin>(), coin);
  EXPECT_EQ(coin->GetComponent<Pickup>(), coin);
}

// Physics and the renderer skip an object whose version they have seen: a
// version that came back after a re-parenting or an ancestor's move would
// leave a collider where the object was.
TEST_F(SceneTest, EveryMoveOfAnObjectOrItsAncestorsGivesAVersionNeverSeenBefore) {
  Transform* a = GameObject::Create("A")->GetTransform();
  Transform* b = GameObject::Create("B")->GetTransform();
  Transform* mid = GameObject::Create("Mid", a)->GetTransform();
  Transform* c = GameObject::Create("C", mid)->GetTransform();
  struct Step {
    const char* what;
    std::function<void()> run;
    bool moves;  // whether C's world pose may have changed
  };
  const std::vector<Step> steps = {
      {"its own move", [&] { c->SetLocalPosition({0, 0, 1}); }, true},
      {"its parent's turn", [&] { mid->SetLocalEulerAngles({0, 30, 0}); }, true},
      {"its grandparent's move", [&] { a->SetPosition({1, 0, 0}); }, true},
      {"a move of another root", [&] { b->SetPosition({0, 0, 5}); }, false},
      {"a re-parenting that keeps its local pose", [&] { c->SetParent(b, false); }, true},
      {"its new parent's two moves", [&] { b->SetPosition({0, 0, 6}), b->SetPosition({0, 0, 7}); }, true},
      {"a move of its old grandparent", [&] { a->SetPosition({2, 0, 0}); }, false},
      {"a re-parenting back", [&] { c->SetParent(mid, false); }, true},
      {"its own scale", [&] { c->SetLocalScale({2, 2, 2}); }, true},
  };
  std::set<uint64_t> seen = {c->Version()};
  for (const Step& step : steps) {
    const uint64_t before = c->Version();
    step.run();
    if (step.moves)
      EXPECT_TRUE(seen.insert(c->Version()).second) << "after " << step.what;
    else
      EXPECT_EQ(c->Version(), before) << "after " << step.what;
  }
}

TEST_F(SceneTest, WorldPoseFollowsAParentsTurnAndScale) {
  GameObject* parent = GameObject::Create("Parent");
  Transform* p = parent->GetTransform();
  p->SetPosition({1, 2, 3});
  p->SetEulerAngles({0, 90, 0});  // +z turns to +x
  p->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child", p);
  Transform* c = child->GetTransform();
  c->SetLocalPosition({0, 0, 1});
  c->SetLocalEulerAngles({0, 45, 0});

  ExpectVec(c->Position(), {3, 2, 3});
  ExpectVec(c->EulerAngles(), {0, 135, 0});
  ExpectVec(c->LossyScale(), {2, 2, 2});
  ExpectVec(c->Forward(), {std::sqrt(0.5f), 0, -std::sqrt(0.5f)});
  ExpectVec(p->InverseTransformPoint(c->Position()), {0, 0, 1});

  // Setting the world pose writes the matching local pose.
  c->SetPosition({1, 2, 7});
  ExpectVec(c->LocalPosition(), {-2, 0, 0});
  c->SetEulerAngles({0, 90, 0});
  ExpectVec(c->LocalEulerAngles(), {0, 0, 0});

  // Moving the parent moves the child; re-parenting keeps the world pose.
  const uint64_t version = c->Version();
  p->SetPosition({0, 0, 0});
  EXPECT_NE(c->Version(), version);
  ExpectVec(c->Position(), {0, 0, 4});
  c->SetParent(nullptr);
  ExpectVec(c->Position(), {0, 0, 4});
  ExpectVec(c->LocalScale(), {2, 2, 2});
  ExpectVec(c->EulerAngles(), {0, 90, 0});
}

TEST_F(SceneTest, EulerAnglesComeBackInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{30, 180, 0}, {30, 180, 0}},
      {{0, 0, 359.5f}, {0, 0, 359.5f}}, {{0, 360, 0}, {0, 0, 0}},
      {{-0.00001f, 0, 0}, {0, 0, 0}},   // rounding noise below zero is not 360
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vec3 back = math::ToEuler(math::Euler(c.in));
    ExpectVec(back, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // A positive yaw turns forward to the right; a positive pitch tips it down.
  ExpectVec(math::Euler({0, 90, 0}) * math::kForward, {1, 0, 0});
  ExpectVec(math::Euler({90, 0, 0}) * math::kForward, {0, -1, 0});
  // Roll, then pitch, then yaw.
  ExpectVec(math::Euler({30, 40, 50}) * math::kRight,
            math::Euler({0, 40, 0}) * (math::Euler({30, 0, 0}) * (math::Euler({0, 0, 50}) * math::kRight)));
}

}  // namespace
