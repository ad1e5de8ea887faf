#include <string>

#include "engine/log/Log.h"
#include "tests/engine/core/Lifecycle.h"

using namespace engine;
using namespace engine::test;

namespace {

enum class Reaction { AddComponent, SpawnChild, EnableSibling };

// Does something to its own dying object from OnDisable or OnDestroy.
struct Reactor : Component {
  Reaction reaction = Reaction::AddComponent;
  bool inOnDestroy = false;
  void OnDisable() override {
    Note("OnDisable");
    if (!inOnDestroy) React();
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (inOnDestroy) React();
  }
  void React() {
    switch (reaction) {
      case Reaction::AddComponent: GetGameObject()->AddComponent<Recorder>(); break;
      case Reaction::SpawnChild: GameObject::Create("Spawn", GetTransform())->AddComponent<Recorder>(); break;
      case Reaction::EnableSibling: GetComponent<Recorder>()->SetEnabled(true); break;
    }
  }
  void Note(const char* hook) { Journal().push_back(Name() + " reactor." + hook); }
};

TEST_F(LifecycleTest, WhatTheHooksOfADyingObjectAddOrEnableGoesWithIt) {
  struct Case {
    const char* what;
    Reaction reaction;
    bool inOnDestroy;
    Lines expected;
  };
  const Case cases[] = {
      // Components added to a dying object never wake, and the others' hooks still run.
      {"a component added in OnDisable",
       Reaction::AddComponent,
       false,
       {"A.Update", "A.LateUpdate", "A reactor.OnDisable", "A.OnDisable", "A reactor.OnDestroy", "A.OnDestroy"}},
      {"a component added in OnDestroy",
       Reaction::AddComponent,
       true,
       {"A.Update", "A.LateUpdate", "A reactor.OnDisable", "A.OnDisable", "A reactor.OnDestroy", "A.OnDestroy"}},
      // A child made under it lives its short life and goes too.
      {"a child made in OnDisable",
       Reaction::SpawnChild,
       false,
       {"A reactor.OnDisable", "Spawn.Awake", "Spawn.OnEnable", "A reactor.OnDestroy", "Spawn.OnDisable",
        "Spawn.OnDestroy"}},
      {"a child made in OnDestroy",
       Reaction::SpawnChild,
       true,
       {"A reactor.OnDisable", "A reactor.OnDestroy", "Spawn.Awake", "Spawn.OnEnable", "Spawn.OnDisable",
        "Spawn.OnDestroy"}},
      // A sibling enabled again is disabled again before its OnDestroy; after it, it stays asleep.
      {"a sibling enabled in OnDisable",
       Reaction::EnableSibling,
       false,
       {"A reactor.OnDisable", "A.OnEnable", "A reactor.OnDestroy", "A.OnDisable", "A.OnDestroy"}},
      {"a sibling enabled in OnDestroy",
       Reaction::EnableSibling,
       true,
       {"A reactor.OnDisable", "A.OnDestroy", "A reactor.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    GameObject* a = GameObject::Create("A");
    if (c.reaction == Reaction::EnableSibling) a->AddComponent<Recorder>()->SetEnabled(false);
    auto* reactor = a->AddComponent<Reactor>();
    reactor->reaction = c.reaction;
    reactor->inOnDestroy = c.inOnDestroy;
    if (c.reaction == Reaction::AddComponent) a->AddComponent<Recorder>();  // the list is full: adding moves it
    FrameLoop::Get().Tick(SHORT);
    Take();

    GameObject::Destroy(a);
    FrameLoop::Get().Tick(SHORT);
    EXPECT_EQ(Take(), c.expected);
    EXPECT_TRUE(World::Get().Roots().empty());
    EXPECT_EQ(World::Get().LiveCount(), 0);
    FrameLoop::Get().Tick(SHORT);  // nothing freed is left in the frame's passes
    EXPECT_TRUE(Take().empty());
  }
}

// Leaves a child like itself behind whenever it is destroyed.
struct Breeder : Component {
  void OnDestroy() override { GameObject::Create("Spawn", GetTransform())->AddComponent<Breeder>(); }
};

TEST_F(LifecycleTest, AnObjectThatKeepsBreedingWhileItIsDestroyedGoesAfterAFewRoundsWithALogLine) {
  LogCapture log;
  GameObject::Destroy(GameObject::Create("A")->AddComponent<Breeder>()->GetGameObject());
  FrameLoop::Get().Tick(SHORT);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "World: \"A\" kept waking objects while it was destroyed; the rest went without their hooks"));
  EXPECT_TRUE(World::Get().Roots().empty());
  EXPECT_EQ(World::Get().LiveCount(), 0);
  FrameLoop::Get().Tick(SHORT);  // the last ones left no trace in the passes
}

}  // namespace
