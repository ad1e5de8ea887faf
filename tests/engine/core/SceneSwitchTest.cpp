/*
 * Checks when a scene switch takes effect: asked for inside a hook, it is held back until the pass
 * is over, and asked for outside any pass, it destroys at once. A component switches scenes from
 * one chosen hook, creates an object for the next scene and notes in the shared journal what the
 * searches still show. The tests then compare the journal, which Take empties, and the names of
 * the roots left in the world.
 */
#include <string>
#include <vector>

#include "tests/engine/core/Lifecycle.h"

using namespace engine;
using namespace engine::test;

namespace {

enum class When { Start, FixedUpdate, Update, LateUpdate, Routine };

// Notes only its object going away.
struct Farewell : Component {
  void OnDisable() override { Journal().push_back(Name() + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(Name() + ".OnDestroy"); }
};

// Asks for the next scene from one of its own hooks, the way game code
// switches scenes, and goes on using itself afterwards.
struct SceneSwitcher : Farewell {
  When when = When::Update;
  bool clear = false;  // Clear instead of UnloadScene
  // Set before the switch is made, so a hook that runs again asks for no second switch and creates
  // no second "Next".
  bool done = false;

  void Start() override {
    if (when == When::Routine) StartCoroutine(SwitchNextFrame());
    SwitchIn(When::Start, "Start");
  }
  void FixedUpdate() override { SwitchIn(When::FixedUpdate, "FixedUpdate"); }
  void Update() override { SwitchIn(When::Update, "Update"); }
  void LateUpdate() override { SwitchIn(When::LateUpdate, "LateUpdate"); }
  Routine SwitchNextFrame() {
    // The switch comes after this wait, so the routine cases need the second Tick of the test.
    co_await NextFrame();
    SwitchIn(When::Routine, "a routine");
  }

  void SwitchIn(When hook, const char* hookName) {
    if (hook != when || done) return;
    done = true;
    if (clear)
      World::Get().Clear();
    else
      World::Get().UnloadScene();
    // Created while the old scene still waits to be destroyed. It must outlive that destruction,
    // which is why "Next" is among the expected roots in every case.
    GameObject::Create("Next");  // the next scene's first object
    std::string seen;
    // "Next" carries no Farewell and is not listed. What shows here is what the search still
    // admits: Keep after UnloadScene, nothing after Clear, although no OnDisable has run yet.
    for (Farewell* f : GameObject::FindObjectsOfType<Farewell>()) seen += " " + f->Name();
    Journal().push_back(Name() + " goes on after " + hookName + (GameObject::Find("Old") ? ", Old found" : ", Old hidden") +
                        ", left:" + seen);
  }
};

Lines RootNames() {
  Lines names;
  for (auto& root : World::Get().Roots()) names.push_back(root->Name());
  return names;
}

TEST_F(LifecycleTest, ASceneSwitchAskedForDuringAPassDestroysTheOldSceneOnceThePassIsDone) {
  struct Case {
    When when;
    const char* hook;
    bool clear;
  };
  const Case cases[] = {
      {When::Start, "Start", false},       {When::FixedUpdate, "FixedUpdate", false},
      {When::Update, "Update", false},     {When::LateUpdate, "LateUpdate", false},
      {When::Routine, "a routine", false}, {When::Update, "Update", true},
      {When::Routine, "a routine", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hook) + (c.clear ? ", Clear" : ", UnloadScene"));
    Reset();
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Farewell>();
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("Old")->AddComponent<Farewell>();
    auto* switcher = GameObject::Create("Switcher")->AddComponent<SceneSwitcher>();
    // Set after AddComponent but before the first Tick, which is early enough even for the Start
    // case.
    switcher->when = c.when;
    switcher->clear = c.clear;

    FrameLoop::Get().Tick(0.02f);
    FrameLoop::Get().Tick(0.02f);
    // The switcher's own line must come first, since it proves that the hook ran to its end before
    // anything was destroyed. The objects then go in the order they were created: with Clear that
    // is Keep, Old, Switcher, and with UnloadScene Keep is spared.
    Lines expected{std::string("Switcher goes on after ") + c.hook + ", Old hidden, left:" + (c.clear ? "" : " Keep")};
    if (c.clear) expected.insert(expected.end(), {"Keep.OnDisable", "Keep.OnDestroy"});
    expected.insert(expected.end(), {"Old.OnDisable", "Old.OnDestroy", "Switcher.OnDisable", "Switcher.OnDestroy"});
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(RootNames(), c.clear ? Lines{"Next"} : (Lines{"Keep", "Next"}));
  }
}

// Outside any pass both still destroy at once, as tests and the shutdown expect.
TEST_F(LifecycleTest, UnloadAndClearOutsideAPassDestroyAtOnce) {
  GameObject* keep = GameObject::Create("Keep");
  keep->AddComponent<Farewell>();
  GameObject::DontDestroyOnLoad(keep);
  GameObject::Create("Old")->AddComponent<Farewell>();
  World::Get().UnloadScene();
  // No Tick lies between the call and this check, so the hooks must have run inside UnloadScene
  // itself.
  EXPECT_EQ(Take(), (Lines{"Old.OnDisable", "Old.OnDestroy"}));
  EXPECT_EQ(RootNames(), Lines{"Keep"});
  World::Get().Clear();
  EXPECT_EQ(Take(), (Lines{"Keep.OnDisable", "Keep.OnDestroy"}));
  EXPECT_TRUE(World::Get().Roots().empty());
  EXPECT_EQ(World::Get().LiveCount(), 0);
}

}  // namespace
