/*
 * Drives the window manager and the window base class with windows built in code instead of loaded
 * templates. A test fills in recipes by name, the manager asks the installed source for a window,
 * and the recorder window writes its hooks to a shared journal. Taking the journal also empties
 * it, so an expectation covers just the steps since the last take, and an exact comparison also
 * catches hooks that should not have run. The manager is one shared instance, so the fixture
 * resets its lists, source, world, tweens and clock around the tests. Animations advance only when
 * a test ticks frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/Journal.h"

using namespace game;

namespace {

using engine::test::Journal;
using engine::test::TakeJournal;

// A window that writes each hook it runs into the journal as "<name>.<hook>".
class RecorderWindow : public BaseWindow {
 public:
  std::string name;
  std::function<void()> onClose;  // runs inside OnClose, before the base

  std::string WindowName() const override { return name; }
  // The name must be set before the base Awake, which leads to InitCtrl: otherwise the first
  // journal entry would read ".InitCtrl" without its window.
  void Awake() override {
    name = pendingName;  // the source names each window before adding it
    BaseWindow::Awake();
  }
  void InitCtrl() override { Note("InitCtrl"); }
  void DestroyUI() override { Note("DestroyUI"); }
  // Hands the name to a component that AddComponent builds without arguments. It holds one name at
  // a time, so it has to be set directly before each recorder is added.
  static inline std::string pendingName;
  void OnPreOpen() override { Note("OnPreOpen"); }
  void InitMsg() override { Note("InitMsg"); }
  void OnOpen() override { Note("OnOpen"); }
  void ClearMsg() override { Note("ClearMsg"); }
  void OnPreClose() override { Note("OnPreClose"); }
  // Unlike the other hooks this one also calls the base. The entry is written before the callback
  // runs, so whatever the callback triggers lands in the journal after "<name>.OnClose".
  void OnClose() override {
    Note("OnClose");
    if (onClose) onClose();
    BaseWindow::OnClose();
  }

 private:
  void Note(const char* hook) { Journal().push_back(name + "." + hook); }
};

struct WindowRecipe {
  WindowInfo info;  // only its settings are copied
  // False yields an object with settings but no window component, which the manager must treat as
  // a failed load.
  bool hasWindow = true;
};

// Builds windows and parts in code, the way instantiating a template would:
// an active object with its components, so Awake runs at once.
class CodeSource final : public WindowSource {
 public:
  // The map is borrowed from the fixture and read at creation time, so a recipe may still be
  // changed until its window is first requested. The map must outlive any use of this source.
  explicit CodeSource(std::map<std::string, WindowRecipe>* recipes) : recipes_(recipes) {}
  engine::GameObject* CreateWindow(std::string_view winName) override {
    auto it = recipes_->find(std::string(winName));
    // Null stands for a template that does not exist; a test gets this case by simply not adding a
    // recipe.
    if (it == recipes_->end()) return nullptr;
    auto* go = engine::GameObject::Create(std::string(winName));
    // Every template field of the recipe's settings, as a template would give them.
    const engine::ComponentType& type = *engine::ComponentRegistry::Find("WindowInfo");
    // Copies by writing the recipe's registered fields out and reading them into the new
    // component, so later changes to the recipe do not reach the window. This comes before the
    // recorder is added, so the settings are in place when its Awake runs.
    engine::ComponentRegistry::ReadFields(type, *go->AddComponent<WindowInfo>(),
                                          engine::ComponentRegistry::WriteFields(type, it->second.info));
    if (it->second.hasWindow) {
      // The name must be known before Awake writes InitCtrl to the journal.
      RecorderWindow::pendingName = std::string(winName);
      go->AddComponent<RecorderWindow>();
    }
    return go;
  }
  engine::GameObject* CreatePart(std::string_view partName, engine::Transform* parent) override {
    // Requests are logged rather than just served, so a test can prove that a part is built once
    // and then reused.
    parts.emplace_back(partName);
    engine::GameObject* part = engine::GameObject::Create(std::string(partName), parent);
    if (partName == "WindowClose") part->AddComponent<engine::ui::Button>()->onClick.AddListener([] {
        Journal().push_back("stale listener");  // the window clears what the template brought
      });
    return part;
  }
  std::vector<std::string> parts;

 private:
  std::map<std::string, WindowRecipe>* recipes_;
};

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    engine::World::Get().Clear();
    engine::Tweens::Clear();
    engine::Time::Reset();
    engine::Time::SetTimeScale(1.0f);
    root = engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
    auto source = std::make_unique<CodeSource>(&recipes);
    // The raw pointer has to be taken before the move, which leaves the local empty. The manager
    // owns the source from then on; the fixture only looks at it to read the parts list.
    codeSource = source.get();
    WindowMgr::Instance().SetSource(std::move(source));
    // The lists outlive a test, while the windows they refer to went away with the world. Without
    // clearing them, a name such as "A" could be taken for a window that already exists.
    WindowMgr::Instance().allList.clear();
    WindowMgr::Instance().openList.clear();
  }
  void TearDown() override {
    // Detaches the source first, because it points into the recipes map that dies with this
    // fixture.
    WindowMgr::Instance().SetSource(nullptr);
    engine::Tweens::Clear();
    engine::World::Get().Clear();
  }

  WindowRecipe& Recipe(const std::string& name) { return recipes[name]; }
  // GetWindow creates a window that does not exist yet, so calling this on an unopened name is
  // itself an action and adds InitCtrl to the journal. The result is null when the window could
  // not be made.
  RecorderWindow* Window(const std::string& name) {
    return dynamic_cast<RecorderWindow*>(WindowMgr::Instance().GetWindow(name));
  }
  // Ticks the whole frame loop with steps in seconds. With the default step, four frames are 0.4
  // s, enough to finish a 0.3 s animation.
  static void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(dt);
  }

  // A std::map keeps references to its elements valid when more are added, so a test may hold on
  // to a recipe while it creates others.
  std::map<std::string, WindowRecipe> recipes;
  CodeSource* codeSource = nullptr;
  UIRootTwoD* root = nullptr;
};

}  // namespace

TEST_F(Windows, WithoutAnimationTheHooksRunInOrderWithinOpenAndClose) {
  Recipe("A");
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  RecorderWindow* a = Window("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.InitCtrl", "A.OnPreOpen", "A.InitMsg", "A.OnOpen"}));
  EXPECT_TRUE(a->hasOpen);
  EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
  // The source named the object plain "A"; the "Win_" prefix comes from the manager.
  EXPECT_EQ(a->GetGameObject()->Name(), "Win_A");
  EXPECT_EQ(mgr.openList, std::vector<std::string>{"A"});

  mgr.CloseWindow("A");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.ClearMsg", "A.OnPreClose", "A.OnClose"}));
  EXPECT_FALSE(a->hasOpen);
  EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(mgr.openList.empty());

  mgr.OpenWindow("A");  // created once: the second open does not run InitCtrl again
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.OnPreOpen", "A.InitMsg", "A.OnOpen"}));
}

// Windows live for the whole process, so this is the end of the game or a
// destroyed window root: each window's DestroyUI runs once, open or closed.
TEST_F(Windows, DestroyingAWindowRunsItsDestroyUiOnceWhetherOpenOrClosed) {
  Recipe("Open");
  Recipe("Closed");
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("Open");
  mgr.OpenWindow("Closed");
  mgr.CloseWindow("Closed");
  // Drops the hooks of the opens and the close, leaving DestroyUI as the only entry to expect.
  TakeJournal();

  engine::GameObject::Destroy(Window("Open")->GetGameObject());
  engine::GameObject::Destroy(Window("Closed")->GetGameObject());
  Frames(1);
  std::vector<std::string> destroyed = TakeJournal();
  // The order in which the two windows are torn down is not part of the rule, so the entries are
  // sorted before comparing.
  std::sort(destroyed.begin(), destroyed.end());
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Closed.DestroyUI", "Open.DestroyUI"}));
}

TEST_F(Windows, OpeningAnOpenWindowDoesNothing) {
  Recipe("A");
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  TakeJournal();
  mgr.OpenWindow("A");
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(mgr.openList, std::vector<std::string>{"A"});
}

TEST_F(Windows, ClosingAWindowNeverOpenedCreatesItInactiveAndNothingMore) {
  Recipe("A");
  // Closing looks the window up the same way opening does, which creates it and runs InitCtrl. As
  // it was not open, no closing hooks follow.
  WindowMgr::Instance().CloseWindow("A");
  RecorderWindow* a = Window("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"A.InitCtrl"});
  EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(a->hasOpen);
}

TEST_F(Windows, OpeningAWindowOfAGroupClosesTheOthersOfThatGroupFirst) {
  Recipe("A").info.group = 2;
  Recipe("B").info.group = 2;
  Recipe("C").info.group = 0;
  Recipe("D").info.group = 0;
  // Gives B an animated close, so its OnClose comes some frames after its OnPreClose and the test
  // can tell the start of a close from its end.
  Recipe("B").info.closeAnimType = OpenAnimType::Scale;
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("B");
  mgr.OpenWindow("C");
  mgr.OpenWindow("D");  // group 0 windows never close each other
  TakeJournal();

  mgr.OpenWindow("A");
  // A is created on request, before the group is closed.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.InitCtrl", "B.ClearMsg", "B.OnPreClose", "A.OnPreOpen",
                                                     "A.InitMsg", "A.OnOpen"}));
  // B left the list when its close began, although it is still visible and its OnClose has not run
  // yet.
  EXPECT_EQ(mgr.openList, (std::vector<std::string>{"C", "D", "A"}));
  EXPECT_TRUE(Window("B")->GetGameObject()->ActiveSelf());  // its close animation is still playing
  Frames(5);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"B.OnClose"});
  EXPECT_FALSE(Window("B")->GetGameObject()->ActiveSelf());
}

TEST_F(Windows, AScaleOpenPlaysOnRealTimeEvenWhileTheGameIsPaused) {
  Recipe("A").info.animType = OpenAnimType::Scale;
  Recipe("A").info.animTime = 0.3f;
  // At scale 0 no game time passes, so an animation driven by scaled time would stay at size zero
  // and OnOpen would not come.
  engine::Time::SetTimeScale(0.0f);
  WindowMgr::Instance().OpenWindow("A");
  engine::Transform* tr = Window("A")->GetTransform();
  EXPECT_EQ(tr->LocalScale(), engine::Vec3(0, 0, 0));
  // OnOpen is held back until the animation ends; the hooks before it run within OpenWindow.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.InitCtrl", "A.OnPreOpen", "A.InitMsg"}));

  Frames(1);
  const float halfway = tr->LocalScale().x;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_TRUE(TakeJournal().empty());
  // One frame gave 0.1 s of the 0.3 s; three more bring it to 0.4 s, past the end, so the scale
  // must be exactly one and not merely close.
  Frames(3);
  EXPECT_EQ(tr->LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"A.OnOpen"});
  engine::Time::SetTimeScale(1.0f);
}

// Opened or closed from inside a frame, before the tweens run: that frame
// must not count towards the animation's time.
TEST_F(Windows, AnimationHooksRunWhenTheFullTimeHasPassedSinceTheFrameThatStartedThem) {
  const OpenAnimType types[] = {OpenAnimType::Position, OpenAnimType::Scale, OpenAnimType::Alpha,
                                OpenAnimType::ScaleAndAlpha};
  // At this step 0.3 s is 18 frames, the count expected below. Counting the starting frame as well
  // would make the hook come one frame early, at 17.
  constexpr float FRAME = 1.0f / 60.0f;
  WindowMgr& mgr = WindowMgr::Instance();
  for (OpenAnimType type : types) {
    const std::string name = "W" + std::to_string(static_cast<int>(type));
    Recipe(name).info.animType = type;
    Recipe(name).info.closeAnimType = type;
    Recipe(name).info.animTime = 0.3f;
    // Frames from the one that opens (or closes) the window to the one whose hook has run.
    auto framesUntil = [&](const std::string& hook, const std::function<void()>& start) {
      bool started = false;
      // Runs the start inside a tick rather than between ticks. The flag keeps it to a single
      // start if the phase runs again, and the loop below keeps ticking until the phase has run.
      // The hook refers to locals, so it must be removed before this helper returns.
      const int id = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::PhysicsStep, [&] {
        if (!started) start();
        started = true;
      });
      while (!started) Frames(1, FRAME);
      engine::FrameLoop::Get().RemoveHook(id);
      int frames = 0;
      TakeJournal();
      // Each check empties the journal, so the wait ends on the pass where the wanted hook is the
      // sole new entry. The limit of 100 turns a hook that does not come into a failed count
      // instead of an endless loop.
      while (frames < 100 && TakeJournal() != std::vector<std::string>{name + "." + hook}) {
        Frames(1, FRAME);
        ++frames;
      }
      return frames;
    };
    EXPECT_EQ(framesUntil("OnOpen", [&] { mgr.OpenWindow(name); }), 18) << name;
    EXPECT_EQ(framesUntil("OnClose", [&] { mgr.CloseWindow(name); }), 18) << name;
  }
}

TEST_F(Windows, PositionAnimationsTravelBetweenTheHiddenAndTheOpenPlace) {
  WindowInfo& info = Recipe("A").info;
  info.animType = OpenAnimType::Position;
  info.closeAnimType = OpenAnimType::Position;
  info.defaultPos = {0, -2000, 0};
  info.openPos = {0, 40, 0};
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  engine::Transform* tr = Window("A")->GetTransform();
  // The window is put at its hidden place within OpenWindow, before any frame runs, so it does not
  // show up at the open place first.
  EXPECT_EQ(tr->LocalPosition(), info.defaultPos);
  Frames(4);
  EXPECT_EQ(tr->LocalPosition(), info.openPos);
  mgr.CloseWindow("A");
  Frames(4);
  EXPECT_EQ(tr->LocalPosition(), info.defaultPos);
  EXPECT_FALSE(tr->GetGameObject()->ActiveSelf());
}

TEST_F(Windows, ReopeningAClosingWindowSkipsItsOnCloseAndEndsFullyVisible) {
  WindowInfo& info = Recipe("A").info;
  info.animType = OpenAnimType::ScaleAndAlpha;
  info.closeAnimType = OpenAnimType::ScaleAndAlpha;
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  Frames(4);
  RecorderWindow* a = Window("A");
  EXPECT_FLOAT_EQ(a->GroupAlpha(), 1.0f);
  TakeJournal();

  mgr.CloseWindow("A");
  // One frame is enough to start the fade but not to end it, so the reopen below interrupts a
  // close that is under way.
  Frames(1);
  EXPECT_LT(a->GroupAlpha(), 1.0f);
  mgr.OpenWindow("A");
  // Runs longer than the interrupted close needed, so a leftover tween would have time to call
  // OnClose, hide the window or lower its alpha.
  Frames(6);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.ClearMsg", "A.OnPreClose", "A.OnPreOpen", "A.InitMsg",
                                                     "A.OnOpen"}));
  EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(a->GroupAlpha(), 1.0f);  // the interrupted fade-out does not keep pulling it down
  EXPECT_EQ(a->GetTransform()->LocalScale(), engine::Vec3(1, 1, 1));
}

TEST_F(Windows, ClosingAnOpeningWindowWithoutAnimationSkipsItsOnOpen) {
  Recipe("A").info.animType = OpenAnimType::Alpha;
  WindowMgr::Instance().OpenWindow("A");
  RecorderWindow* a = Window("A");
  TakeJournal();
  // False closes without animation, so OnClose runs at once. The extra frames then give the
  // abandoned opening fade time to deliver a late OnOpen, which the exact journal would reveal.
  a->DoClose(false);
  Frames(6);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.ClearMsg", "A.OnPreClose", "A.OnClose"}));
}

TEST_F(Windows, CustomAnimationsCallTheHookAtOnceAndSayTheyAreNotImplemented) {
  Recipe("A").info.animType = OpenAnimType::Custom;
  Recipe("A").info.closeAnimType = OpenAnimType::Custom;
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow("A");
  WindowMgr::Instance().CloseWindow("A");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.InitCtrl", "A.OnPreOpen", "A.InitMsg", "A.OnOpen",
                                                     "A.ClearMsg", "A.OnPreClose", "A.OnClose"}));
  // One line comes from the open and one from the close. No frame is ticked in this test, so both
  // hooks must have run inside the calls.
  EXPECT_EQ(log.Count("未实现"), 2);
}

TEST_F(Windows, TheBackdropSitsDirectlyBehindItsWindowAfterEveryOpen) {
  Recipe("M").info.mask = true;
  Recipe("A");
  Recipe("B");
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  mgr.OpenWindow("M");
  engine::Transform* canvas = root->normalCanvas->GetTransform();
  // Lists the canvas children in sibling order, read afresh at each call.
  auto names = [canvas] {
    std::vector<std::string> out;
    for (int i = 0; i < canvas->ChildCount(); ++i) out.push_back(canvas->GetChild(i)->GetGameObject()->Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Win_A", "Mask", "Win_M"}));
  mgr.OpenWindow("B");
  mgr.CloseWindow("M");
  EXPECT_FALSE(canvas->Find("Mask")->GetGameObject()->ActiveSelf());
  mgr.OpenWindow("M");
  // B was opened last and stood in front. Reopening M moves both M and its backdrop to the end, so
  // the backdrop covers B as well and still lies behind M.
  EXPECT_EQ(names(), (std::vector<std::string>{"Win_A", "Win_B", "Mask", "Win_M"}));
  EXPECT_TRUE(canvas->Find("Mask")->GetGameObject()->ActiveSelf());
  EXPECT_EQ(codeSource->parts, std::vector<std::string>{"WindowMask"});  // made once
}

TEST_F(Windows, CloseOnEmptyPutsABehindTheContentButtonThatClosesTheWindow) {
  Recipe("A").info.closeOnEmpty = true;
  Recipe("B");
  WindowMgr::Instance().OpenWindow("A");
  RecorderWindow* a = Window("A");
  ASSERT_NE(a->emptyClose.Get(), nullptr);
  // Child 0 lies behind its later siblings, so the content gets a click first and the button takes
  // those that miss it.
  EXPECT_EQ(a->GetTransform()->GetChild(0)->GetGameObject()->Name(), "EmptyClose");
  EXPECT_EQ(Window("B")->emptyClose.Get(), nullptr);
  TakeJournal();

  a->emptyClose->GetComponent<engine::ui::Button>()->Click();
  // The exact match also shows that the listener brought by the template is gone, as it would have
  // added its own entry.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.ClearMsg", "A.OnPreClose", "A.OnClose"}));
  EXPECT_TRUE(WindowMgr::Instance().openList.empty());
}

TEST_F(Windows, AGroupCloseVisitsExactlyTheWindowsOpenWhenItBegan) {
  Recipe("A");  // group 0, like every screen a state switch closes
  Recipe("B");
  Recipe("C");
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("A");
  mgr.OpenWindow("B");
  // Closing A opens C, a window of the same group that was not open at the start.
  Window("A")->onClose = [&mgr] { mgr.OpenWindow("C"); };
  TakeJournal();
  mgr.CloseGroupWindow(0);
  // C opens between the closes of A and B, and stays open because the set to close was fixed at
  // the start. B must still be closed even though the open list changed during the walk.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.ClearMsg", "A.OnPreClose", "A.OnClose", "C.InitCtrl",
                                                     "C.OnPreOpen", "C.InitMsg", "C.OnOpen", "B.ClearMsg",
                                                     "B.OnPreClose", "B.OnClose"}));
  EXPECT_EQ(mgr.openList, std::vector<std::string>{"C"});
}

TEST_F(Windows, WindowsAreSortedIntoTheCanvasOfTheirType) {
  const std::pair<const char*, WindowType> cases[] = {
      {"N", WindowType::Normal}, {"M", WindowType::Modal}, {"T", WindowType::Tips}, {"S", WindowType::System}};
  for (const auto& [name, type] : cases) Recipe(name).info.windowType = type;
  Recipe("X").info.windowType = static_cast<WindowType>(7);
  // Looking a window up is enough to place it under its canvas; none of these is opened.
  for (const auto& [name, type] : cases)
    EXPECT_EQ(Window(name)->GetTransform()->Parent()->GetGameObject(), root->CanvasOf(type)) << name;
  EXPECT_EQ(Window("X")->GetTransform()->Parent(), nullptr);  // an unknown type stays where it was made
  EXPECT_EQ(root->modalCanvas->Name(), "ModalCanvas");
}

TEST_F(Windows, AMissingTemplateIsReportedOnceAndEveryLaterUseSaysTheWindowIsNull) {
  engine::LogCapture log;
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow("Nowhere");
  mgr.CloseWindow("Nowhere");
  mgr.OpenWindow("Nowhere");
  // The failed load is remembered, so three uses give one resource error. The null message appears
  // for both opens and for the close, which shares the same text.
  EXPECT_EQ(log.Count("无法获得窗口Nowhere资源！"), 1);
  EXPECT_EQ(log.Count("open window fail window is null Nowhere"), 3);
  EXPECT_TRUE(mgr.openList.empty());
}

TEST_F(Windows, ATemplateWithoutAWindowComponentCountsAsMissing) {
  Recipe("Bare").hasWindow = false;
  engine::LogCapture log;
  EXPECT_EQ(WindowMgr::Instance().GetWindow("Bare"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "预制上没有挂对应的脚本:Bare"));
  // The second lookup returns null again without repeating the error.
  EXPECT_EQ(WindowMgr::Instance().GetWindow("Bare"), nullptr);
  EXPECT_EQ(log.Count("预制上没有挂对应的脚本:Bare"), 1);
}

TEST_F(Windows, ASecondUiRootDestroysItselfAndTheFirstStays) {
  engine::LogCapture log;
  auto* second = engine::GameObject::Create("UIRoot2")->AddComponent<UIRootTwoD>();
  EXPECT_TRUE(log.Contains(" UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(UIRootTwoD::Instance(), root);
  // The second root is marked for destruction but not freed yet, which is why its pointer can
  // still be read here.
  EXPECT_TRUE(second->GetGameObject()->IsDestroying());
}
