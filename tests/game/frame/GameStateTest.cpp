// State switches, the scene-component singletons, and the start-up sequence
// as the log tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Launch.h"
#include "game/frame/ToolMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// A window side that records each call, and keeps open windows by group like the window manager.
struct ScreensRecorder final : StateScreens {
  std::vector<std::string>* journal;
  std::vector<std::pair<std::string, int>>* open;  // window name, group
  void CloseGroupWindow(int group) override {
    journal->push_back("close " + std::to_string(group));
    std::erase_if(*open, [group](const auto& w) { return w.second == group; });
  }
  void OpenStateWindow(GameState state) override {
    journal->push_back("open " + GameStateName(state));
    open->push_back({GameStateName(state) + "Window", 0});
  }
  void StartBattle() override { journal->push_back("StartBattle"); }
};

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<ScreensRecorder>();
    recorder->journal = &journal;
    recorder->open = &open;
    GameStateMgr::Instance().SetScreens(std::move(recorder));
  }
  std::vector<std::string> Closes() {
    return {"close 0", "close 1", "close 2", "close 3", "close 4"};
  }
  std::vector<std::string> journal;
  std::vector<std::pair<std::string, int>> open;
};

TEST_F(GameStateTest, EachSwitchClosesGroupsZeroToFourThenOpensTheStatesScreen) {
  struct Case {
    GameState state;
    std::vector<std::string> after;
  } cases[] = {
      {GameState::Loading, {"open Loading"}},
      {GameState::Main, {"open Main"}},
      {GameState::Battle, {"open Battle", "StartBattle"}},
      {GameState::GameOver, {"open GameOver"}},
      {GameState::None, {}},
  };
  GameState previous = GameState::None;
  for (const auto& c : cases) {
    journal.clear();
    GameStateMgr::Instance().SwitchState(c.state);
    std::vector<std::string> expected = Closes();
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(journal, expected) << GameStateName(c.state);
    EXPECT_EQ(GameStateMgr::Instance().curState, c.state);
    EXPECT_EQ(GameStateMgr::Instance().preState, previous);
    previous = c.state;
  }
}

TEST_F(GameStateTest, WindowsOutsideGroupsZeroToFourStayOpen) {
  open = {{"Tips", 5}, {"Below", -1}, {"Shop", 0}, {"Popup", 4}};
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_EQ(open, (std::vector<std::pair<std::string, int>>{{"Tips", 5}, {"Below", -1}, {"MainWindow", 0}}));
}

TEST_F(GameStateTest, SwitchingToTheCurrentStateLogsAndRunsTheSwitchAgain) {
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  journal.clear();
  engine::LogCapture log;
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Same State, Please Check Code"));
  std::vector<std::string> expected = Closes();
  expected.push_back("open Battle");
  expected.push_back("StartBattle");
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Battle);
}

TEST_F(GameStateTest, AnUndefinedStateClosesTheGroupsAndKeepsTheValue) {
  engine::LogCapture log;
  GameStateMgr::Instance().SwitchState(static_cast<GameState>(7));
  EXPECT_EQ(journal, Closes());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Undefined:7"));
  EXPECT_EQ(static_cast<int>(GameStateMgr::Instance().curState), 7);
}

// A window made in code, named before it is added so that its Awake knows it.
class NamedWindow : public BaseWindow {
 public:
  static inline std::string pendingName;
  std::string name = pendingName;
  std::string WindowName() const override { return name; }
};

// Every window the switch asks for is a plain window in group 0, unless listed.
class CodeWindows final : public WindowSource {
 public:
  std::map<std::string, int> groups;
  engine::GameObject* CreateWindow(std::string_view winName) override {
    auto* go = engine::GameObject::Create(std::string(winName));
    auto found = groups.find(std::string(winName));
    go->AddComponent<WindowInfo>()->group = found == groups.end() ? 0 : found->second;
    NamedWindow::pendingName = std::string(winName);
    go->AddComponent<NamedWindow>();
    return go;
  }
  engine::GameObject* CreatePart(std::string_view partName, engine::Transform* parent) override {
    return engine::GameObject::Create(std::string(partName), parent);
  }
};

TEST_F(GameStateTest, TheRealWindowManagerClosesGroupsZeroToFourOnEverySwitch) {
  GameStateMgr::Instance().SetScreens(nullptr);  // the window manager itself
  engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  auto source = std::make_unique<CodeWindows>();
  source->groups = {{"Tips", 5}, {"Below", -1}, {"Popup", 4}, {"Shop", 0}};
  WindowMgr::Instance().SetSource(std::move(source));
  for (const char* name : {"Tips", "Below", "Popup", "Shop"}) WindowMgr::Instance().OpenWindow(name);

  GameStateMgr::Instance().SwitchState(GameState::Battle);
  std::set<std::string> open(WindowMgr::Instance().openList.begin(), WindowMgr::Instance().openList.end());
  EXPECT_EQ(open, (std::set<std::string>{"Tips", "Below", "BattleWindow"}));

  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  open = {WindowMgr::Instance().openList.begin(), WindowMgr::Instance().openList.end()};
  EXPECT_EQ(open, (std::set<std::string>{"Tips", "Below", "GameOverWindow"}));
  WindowMgr::Instance().SetSource(nullptr);
  engine::World::Get().Clear();
}

using FrameSceneTest = engine::test::SceneFixture;

TEST_F(FrameSceneTest, AMissingSceneSingletonIsMadeOnAnObjectNamedAfterItsType) {
  CoDelegator* made = CoDelegator::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject()->Name(), "CoDelegator");
  EXPECT_EQ(CoDelegator::Instance(), made);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<CoDelegator>().size(), 1u);
}

TEST_F(FrameSceneTest, AnExistingSceneSingletonIsFoundAndASecondOneDestroysItself) {
  auto* first = engine::GameObject::Create("Launch")->AddComponent<CoDelegator>();
  EXPECT_EQ(CoDelegator::Instance(), first);

  engine::LogCapture log;
  auto* other = engine::GameObject::Create("Other");
  other->AddComponent<CoDelegator>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory CoDelegator"));
  EXPECT_TRUE(other->IsDestroying());
  Frames(1);
  EXPECT_EQ(CoDelegator::Instance(), first);
}

TEST_F(FrameSceneTest, ADestroyedSceneSingletonIsReplacedOnTheNextRequest) {
  CoDelegator* made = CoDelegator::Instance();
  engine::GameObject::Destroy(made->GetGameObject());
  Frames(1);
  CoDelegator* again = CoDelegator::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
}

TEST_F(FrameSceneTest, FlashGoBlinksFlashNumPlusOneTimesAndEndsVisible) {
  auto* go = engine::GameObject::Create("blink");
  ToolMgr::Instance().FlashGo(go, 1);
  EXPECT_FALSE(go->ActiveSelf());
  int hides = 0;
  bool wasActive = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1, 0.01f);
    if (wasActive && !go->ActiveSelf()) ++hides;
    wasActive = go->ActiveSelf();
  }
  EXPECT_EQ(hides, 1);  // the first hide came at once
  EXPECT_TRUE(go->ActiveSelf());
}

TEST_F(FrameSceneTest, FlashGoStopsQuietlyWhenItsObjectIsDestroyed) {
  auto* go = engine::GameObject::Create("blink");
  ToolMgr::Instance().FlashGo(go, 3);
  engine::LogCapture log;
  engine::GameObject::Destroy(go);
  Frames(60, 0.01f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FrameSceneTest, DelayCallBackCallsOnceAfterItsDelayAndSurvivesAnEmptyCallback) {
  int calls = 0;
  ToolMgr::Instance().DelayCallBack([&calls] { ++calls; }, 0.1f);
  ToolMgr::Instance().DelayCallBack(nullptr, 0.05f);
  Frames(5, 0.01f);
  EXPECT_EQ(calls, 0);
  Frames(10, 0.01f);
  EXPECT_EQ(calls, 1);
  Frames(30, 0.01f);
  EXPECT_EQ(calls, 1);
}

engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

TEST_F(FrameSceneTest, RoutinesOnCoDelegatorOutliveTheObjectThatStartedThem) {
  auto* window = engine::GameObject::Create("Window");
  int onDelegator = 0, onWindow = 0;
  CoDelegator::Coroutine(CountFrames(&onDelegator), "count");
  window->AddComponent<engine::Component>()->StartCoroutine(CountFrames(&onWindow));
  window->SetActive(false);  // the window closes
  Frames(3);
  EXPECT_EQ(onWindow, 1);
  EXPECT_EQ(onDelegator, 4);

  CoDelegator::StopCoroutineEx("count");
  Frames(2);
  EXPECT_EQ(onDelegator, 4);
  engine::RoutineHandle handle = CoDelegator::Coroutine(CountFrames(&onDelegator));
  CoDelegator::StopCoroutineEx(handle);
  Frames(2);
  EXPECT_EQ(onDelegator, 5);
  EXPECT_FALSE(handle.IsRunning());
}

// The lines of the start-up log that name a start-up step, in order.
std::vector<std::string> StartupSteps(const engine::LogCapture& log) {
  std::vector<std::string> steps;
  for (const auto& line : log.Lines())
    if (line.text.rfind("Launch: ", 0) == 0 || line.text.rfind(" Launch", 0) == 0 ||
        line.text.rfind(" Zentor", 0) == 0 || line.text.rfind("RefDataMgr Init", 0) == 0)
      steps.push_back(line.text);
  return steps;
}

TEST_F(FrameSceneTest, StartUpInitialisesTheManagersInTheirFixedOrderAndEndsOnMain) {
  auto* recorder = new ScreensRecorder();
  std::vector<std::string> journal;
  std::vector<std::pair<std::string, int>> open;
  recorder->journal = &journal;
  recorder->open = &open;
  GameStateMgr::Instance().SetScreens(std::unique_ptr<StateScreens>(recorder));

  engine::LogCapture log;
  auto* go = engine::GameObject::Create("Launch");
  go->AddComponent<Launch>();
  EXPECT_NE(go->GetComponent<CoDelegator>(), nullptr);
  EXPECT_TRUE(go->KeptAcrossLoads());
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
  for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) Frames(1);

  std::vector<std::string> expected{
      " Launch Awake Begin......",
      " ZentorFrameWork Version:0.1.1",
      "RefDataMgr Init Start!!!",
      "RefDataMgr Init End!!!",
      "Launch: ObjectPool.Init()",
      "Launch: BattleMgr.Init()",
      "Launch: GradeMgr.Init()",
      "Launch: CurrencyMgr.Init()",
      "Launch: ShopMgr.Init()",
      "Launch: SettingsMgr.Init()",
      "Launch: PlayerMgr.InitData()",
      "Launch: PlayerMgr.InitMsg()",
      "Launch: LevelMgr.InitData()",
      "Launch: LevelMgr.InitMsg()",
      "Launch: ParticleMgr.PreLoadPrefab()",
      "Launch: LevelRewardMgr.Init()",
      "Launch: SpinMgr.Init() not built yet",
      "Launch: GameStateMgr.SwitchState(Main)",
  };
  EXPECT_EQ(StartupSteps(log), expected);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "open Loading"), 1);
  EXPECT_EQ(journal.back(), "open Main");
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
}

}  // namespace
}  // namespace game
