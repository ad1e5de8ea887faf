/*
 * Checks in which order hooks run when objects become active or inactive, and what a parent sees
 * of its subtree meanwhile. Components on small trees named A, B, C write lines to a shared
 * journal; a case changes the active state, then takes the journal and compares it whole, so a
 * missing, extra or misplaced hook fails. Trees are built inactive, since adding a component to an
 * active object would run its first hooks at once.
 */
#include <string>

#include "tests/engine/core/Lifecycle.h"

using namespace engine;
using namespace engine::test;

namespace {

// Writes what a parent sees of its subtree from inside its own hooks: its
// child "B" active or not, the child found by path, a component below it.
struct ChildProbe : Component {
  std::string pathToChild;  // from the scene root, e.g. "A/B"
  void Awake() override { Look("Awake"); }
  void OnEnable() override { Look("OnEnable"); }
  void OnDisable() override { Look("OnDisable"); }
  // Writes one line with three answers, such as "A.Awake B active found recorder". A carries no
  // Recorder itself, so "recorder" must come from B or C.
  void Look(const char* hook) {
    Transform* b = GetTransform()->Find("B");
    bool active = b && b->GetGameObject()->ActiveInHierarchy();
    bool found = GameObject::Find(pathToChild) != nullptr;
    bool below = GetGameObject()->GetComponentInChildren<Recorder>() != nullptr;
    Journal().push_back(Name() + "." + hook + (active ? " B active" : " B inactive") + (found ? " found" : " lost") +
                        (below ? " recorder" : " none"));
  }
};

// A/B/C with a probe on A and recorders on B and C, built under holder.
GameObject* BuildTree(Transform* holder, const std::string& pathToChild) {
  GameObject* a = GameObject::Create("A", holder);
  a->AddComponent<ChildProbe>()->pathToChild = pathToChild;
  GameObject* b = GameObject::Create("B", a->GetTransform());
  b->AddComponent<Recorder>();
  GameObject::Create("C", b->GetTransform())->AddComponent<Recorder>();
  return a;
}

TEST_F(LifecycleTest, AnObjectThatBecomesActiveSeesItsWholeSubtreeActiveFromItsFirstHook) {
  const Lines woken{"A.Awake B active found recorder", "A.OnEnable B active found recorder", "B.Awake",
                    "B.OnEnable", "C.Awake", "C.OnEnable"};
  const Lines enabled{"A.OnEnable B active found recorder", "B.OnEnable", "C.OnEnable"};
  // The subtree already counts as inactive in A's OnDisable, so the lookup by path and the one for
  // a component both skip it.
  const Lines disabled{"A.OnDisable B inactive lost none", "B.OnDisable", "C.OnDisable"};

  struct Case {
    const char* how;
    void (*run)();
  };
  const Case cases[] = {
      {"SetActive on the object itself",
       [] {
         GameObject* a = GameObject::Create("A");
         a->SetActive(false);
         GameObject* b = GameObject::Create("B", a->GetTransform());
         b->AddComponent<Recorder>();
         GameObject::Create("C", b->GetTransform())->AddComponent<Recorder>();
         a->AddComponent<ChildProbe>()->pathToChild = "A/B";
         a->SetActive(true);
       }},
      {"SetActive on an ancestor",
       [] {
         GameObject* g = GameObject::Create("G");
         g->SetActive(false);
         BuildTree(g->GetTransform(), "G/A/B");
         g->SetActive(true);
       }},
      {"moved from an inactive parent to an active one",
       [] {
         GameObject* shelf = GameObject::Create("Shelf");
         shelf->SetActive(false);
         // The path names the place after the move, because the probe first looks when A has
         // arrived under Stage.
         GameObject* a = BuildTree(shelf->GetTransform(), "Stage/A/B");
         a->GetTransform()->SetParent(GameObject::Create("Stage")->GetTransform());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Clears what the previous case left, or its A could be the one found by name below.
    Reset();
    c.run();
    EXPECT_EQ(Take(), woken);

    // Going off: the subtree is inactive before OnDisable; coming back, OnEnable alone.
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    a->SetActive(false);
    EXPECT_EQ(Take(), disabled);
    a->SetActive(true);
    EXPECT_EQ(Take(), enabled);
  }
}

// Turns its object off from OnEnable, the first time only.
struct SwitchOff : Component {
  bool done = false;
  void OnEnable() override {
    Journal().push_back(Name() + ".OnEnable");
    if (!done) {
      done = true;
      GetGameObject()->SetActive(false);
    }
  }
  void OnDisable() override { Journal().push_back(Name() + ".OnDisable"); }
};

// Switching B off midway must skip B's second component and its child C, yet the walk goes on to
// the sibling D.
TEST_F(LifecycleTest, AnObjectTurnedOffByItsOwnOnEnableWakesNoMoreOfItsComponentsNorItsChildren) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B", a->GetTransform());
  b->AddComponent<SwitchOff>();
  b->AddComponent<Recorder>();  // after the switch: never woken this time
  GameObject* c = GameObject::Create("C", b->GetTransform());
  c->AddComponent<Recorder>();
  GameObject::Create("D", a->GetTransform())->AddComponent<Recorder>();

  a->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.OnEnable", "B.OnDisable", "D.Awake", "D.OnEnable"}));
  EXPECT_FALSE(c->ActiveInHierarchy());

  b->SetActive(true);
  // The Recorder and C get the Awake they missed; SwitchOff gets OnEnable again, and its done flag
  // keeps it from switching off once more.
  EXPECT_EQ(Take(), (Lines{"B.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
  FrameLoop::Get().Tick(SHORT);
  // Start follows the order of enabling, not the tree: D was enabled in the first round, B's
  // Recorder and C in the second.
  EXPECT_EQ(Take(), (Lines{"A.Start", "D.Start", "B.Start", "C.Start", "A.Update", "D.Update", "B.Update", "C.Update",
                           "A.LateUpdate", "D.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

// Enables the recorder of its child "B" from its Awake.
struct ChildEnabler : Component {
  void Awake() override { GetTransform()->Find("B")->GetGameObject()->GetComponent<Recorder>()->SetEnabled(true); }
};

TEST_F(LifecycleTest, AComponentEnabledBeforeItsObjectsHooksRanStillGetsAwakeBeforeOnEnable) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  GameObject::Create("B", a->GetTransform())->AddComponent<Recorder>()->SetEnabled(false);
  a->AddComponent<ChildEnabler>();
  a->SetActive(true);
  // One pair only: the walk that reaches B afterwards must not wake or enable the Recorder a
  // second time.
  EXPECT_EQ(Take(), (Lines{"B.Awake", "B.OnEnable"}));
}

}  // namespace
