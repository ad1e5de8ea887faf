#include <string>
#include <vector>

#include "tests/engine/core/Lifecycle.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST_F(LifecycleTest, HooksRunInTheFrameOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));  // at once, when added to an active object

  // 0.04 s: two fixed steps, then the frame's passes.
  FrameLoop::Get().Tick(0.04f);
  EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  FrameLoop::Get().Tick(SHORT);  // no fixed step this time; Start never again
  EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThemAgain) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->GetTransform());
  child->AddComponent<Recorder>();
  FrameLoop::Get().Tick(SHORT);
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"C.OnDisable"}));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  FrameLoop::Get().Tick(SHORT);
  EXPECT_TRUE(Take().empty());  // no updates while inactive

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"C.OnEnable"}));  // no second Awake, no second Start
  FrameLoop::Get().Tick(SHORT);
  EXPECT_EQ(Take(), (Lines{"C.Update", "C.LateUpdate"}));

  // A component added under an inactive parent wakes when the parent activates.
  parent->SetActive(false);
  GameObject* late = GameObject::Create("L", parent->GetTransform());
  late->AddComponent<Recorder>();
  Take();
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"C.OnEnable", "L.Awake", "L.OnEnable"}));
  FrameLoop::Get().Tick(SHORT);
  EXPECT_EQ(Take(), (Lines{"L.Start", "C.Update", "L.Update", "C.LateUpdate", "L.LateUpdate"}));
}

// Destroys its object during Update and checks what is still there afterwards.
struct SelfDestroyer : Component {
  Ref<GameObject> self;
  void Update() override {
    self = GetGameObject();
    GameObject::Destroy(GetGameObject());
    Journal().push_back("destroy requested");
  }
  void LateUpdate() override {
    if (self) Journal().push_back("still there in LateUpdate");
  }
  void OnDestroy() override { Journal().push_back("SelfDestroyer.OnDestroy"); }
};

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndThenWeakHandlesReportGone) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Kid", root->GetTransform());
  child->AddComponent<Recorder>();
  root->AddComponent<Recorder>();
  Ref<GameObject> rootRef(root);
  Ref<GameObject> childRef(child);
  FrameLoop::Get().Tick(SHORT);
  Take();

  GameObject::Destroy(root);
  EXPECT_TRUE(rootRef);  // still there until the frame ends
  EXPECT_TRUE(root->IsDestroying());
  EXPECT_EQ(GameObject::Find("Root"), nullptr);  // but no longer found
  EXPECT_TRUE(Take().empty());
  FrameLoop::Get().Tick(SHORT);
  // The frame still ran for them, then every component is disabled before any is destroyed.
  EXPECT_EQ(Take(), (Lines{"Kid.Update", "Root.Update", "Kid.LateUpdate", "Root.LateUpdate", "Kid.OnDisable",
                           "Root.OnDisable", "Kid.OnDestroy", "Root.OnDestroy"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(World::Get().Roots().empty());

  GameObject* go = GameObject::Create("Self");
  auto* s = go->AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> sRef(s);
  FrameLoop::Get().Tick(SHORT);
  EXPECT_FALSE(sRef);
  EXPECT_EQ(Take(), (Lines{"destroy requested", "still there in LateUpdate", "SelfDestroyer.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  FrameLoop::Get().Tick(SHORT);
  Take();
  GameObject::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // hidden at once
  FrameLoop::Get().Tick(SHORT);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(go->IsAlive());
  EXPECT_TRUE(go->Components().empty());
}

TEST_F(LifecycleTest, StartRunsInEnableOrderForComponentsStillEnabledAndNotOnTheirWayOut) {
  std::vector<Recorder*> r;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
  // Many components gone before their first frame leave the others' order alone.
  for (int i = 0; i < 1000; ++i) GameObject::Destroy(GameObject::Create("Spare")->AddComponent<Component>());
  r[1]->SetEnabled(false);
  GameObject::Destroy(r[2]);
  r[3]->SetEnabled(false);
  r[3]->SetEnabled(true);  // enabled again: now the last to start
  Take();

  FrameLoop::Get().Tick(SHORT);
  EXPECT_EQ(Take(), (Lines{"A.Start", "E.Start", "F.Start", "D.Start", "A.Update", "E.Update", "F.Update", "D.Update",
                           "A.LateUpdate", "E.LateUpdate", "F.LateUpdate", "D.LateUpdate", "C.OnDisable",
                           "C.OnDestroy"}));
  r[1]->SetEnabled(true);
  FrameLoop::Get().Tick(SHORT);
  EXPECT_EQ(Take(), (Lines{"B.OnEnable", "B.Start", "A.Update", "E.Update", "F.Update", "D.Update", "B.Update",
                           "A.LateUpdate", "E.LateUpdate", "F.LateUpdate", "D.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsNeverAwokenAndIsDestroyedQuietly) {
  GameObject* go = GameObject::Create("Off");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  FrameLoop::Get().Tick(SHORT);
  GameObject::Destroy(go);
  FrameLoop::Get().Tick(SHORT);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, UnloadingTheSceneKeepsObjectsMarkedToStay) {
  GameObject* keep = GameObject::Create("Keep");
  GameObject* child = GameObject::Create("KeepChild", keep->GetTransform());
  GameObject::Create("Level");
  GameObject::DontDestroyOnLoad(keep);
  World::Get().UnloadScene();
  ASSERT_EQ(World::Get().Roots().size(), 1u);
  EXPECT_EQ(World::Get().Roots()[0].get(), keep);
  EXPECT_EQ(GameObject::Find("KeepChild"), child);
  EXPECT_EQ(GameObject::Find("Level"), nullptr);
}

// Components with only some of the per-step hooks, each writing "<object>.<hook>".
struct FrameOnly : Component {
  void Update() override { Journal().push_back(Name() + ".Update"); }
};
struct LateOnly : Component {
  void LateUpdate() override { Journal().push_back(Name() + ".LateUpdate"); }
};
struct Hookless : Component {};

// The hookless ones leave each pass in the middle of its first walk; their
// neighbours must still be called, and in the order they were enabled.
TEST_F(LifecycleTest, EachPassCallsTheComponentsWithItsHookInEnableOrder) {
  GameObject::Create("H1")->AddComponent<Hookless>();
  GameObject* a = GameObject::Create("A");
  a->AddComponent<FrameOnly>();
  GameObject::Create("H2")->AddComponent<Hookless>();
  GameObject::Create("B")->AddComponent<Recorder>();
  GameObject::Create("C")->AddComponent<LateOnly>();
  GameObject::Create("H3")->AddComponent<Hookless>();
  Take();
  const Lines everyFrame{"B.FixedUpdate", "A.Update", "B.Update", "B.LateUpdate", "C.LateUpdate"};
  FrameLoop::Get().Tick(0.02f);
  Lines first = Take();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "B.Start");
  EXPECT_EQ(Lines(first.begin() + 1, first.end()), everyFrame);
  for (int frame = 0; frame < 3; ++frame) {
    FrameLoop::Get().Tick(0.02f);
    EXPECT_EQ(Take(), everyFrame) << "frame " << frame;
  }

  // Enabled again, a component joins its passes at the end.
  a->SetActive(false);
  a->SetActive(true);
  FrameLoop::Get().Tick(0.02f);
  EXPECT_EQ(Take(), (Lines{"B.FixedUpdate", "B.Update", "A.Update", "B.LateUpdate", "C.LateUpdate"}));
}

// Many leave at once, enough that the lists are compacted: those left keep
// their order, the count of live components is right, and a component
// enabled after joins at the end.
TEST_F(LifecycleTest, AfterManyComponentsLeaveTheRestKeepTheirOrder) {
  constexpr int COUNT = 300;
  std::vector<GameObject*> objects;
  for (int i = 0; i < COUNT; ++i) {
    objects.push_back(GameObject::Create("F" + std::to_string(i)));
    objects.back()->AddComponent<FrameOnly>();
  }
  FrameLoop::Get().Tick(SHORT);
  Take();
  const int before = World::Get().LiveCount();
  for (int i = 0; i < COUNT; ++i)
    if (i % 3 != 0) objects[i]->SetActive(false);
  EXPECT_EQ(World::Get().LiveCount(), before - 2 * COUNT / 3);
  objects[1]->SetActive(true);
  for (int frame = 0; frame < 2; ++frame) {  // the first walk compacts; the second walks the compacted lists
    FrameLoop::Get().Tick(SHORT);
    Lines expected;
    for (int i = 0; i < COUNT; i += 3) expected.push_back("F" + std::to_string(i) + ".Update");
    expected.push_back("F1.Update");
    EXPECT_EQ(Take(), expected) << "frame " << frame;
  }
  EXPECT_EQ(World::Get().LiveCount(), before - 2 * COUNT / 3 + 1);
}

}  // namespace
