// State switches: the window groups they close and the screen they open.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/frame/GameStateMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/ScreensRecorder.h"

namespace game {
namespace {

using test::ScreensRecorder;

// Exercises the state manager's switch at two levels. Most tests install a recorder that writes
// each close and open into the fixture's journal and keeps a list of open windows with their
// groups, so the exact order of calls can be compared. The last test hands the work back to the
// real window manager, fed by windows made in code, to show that the same groups close there. The
// state manager is a singleton, so its current and previous state carry over from one switch to
// the next within a test.
class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<ScreensRecorder>();
    recorder->journal = &journal;
    recorder->open = &open;
    GameStateMgr::Instance().SetScreens(std::move(recorder));
  }
  // The journal entries that every switch begins with, in ascending group order.
  std::vector<std::string> Closes() {
    return {"close 0", "close 1", "close 2", "close 3", "close 4"};
  }
  std::vector<std::string> journal;
  std::vector<std::pair<std::string, int>> open;
};

// The cases run as one chain, not independently: each expects the state before it as preState.
// Battle, for example, must report Main. Reordering the rows is fine, because previous follows
// along, but the first switch relies on the manager starting at None.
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
    // Leaves only the entries of the switch about to run, so the comparison can be exact.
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
  // Groups 0 and 4 are the edges of the closed range, and -1 and 5 lie just outside it. Shop and
  // Popup must go, while Tips and Below stay in their order ahead of the newly opened window.
  open = {{"Tips", 5}, {"Below", -1}, {"Shop", 0}, {"Popup", 4}};
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_EQ(open, (std::vector<std::pair<std::string, int>>{{"Tips", 5}, {"Below", -1}, {"MainWindow", 0}}));
}

// A repeated switch is reported but not refused: the groups close, the screen opens and the battle
// starts once more. preState then equals curState, so the state before the repeat is no longer
// known.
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

// The value 7 has no screen, so after the five closes nothing opens. It is still stored as the
// current state, and the error carries the number.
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
  // The member initialiser below copies this during construction, which is why it must be set
  // before AddComponent; there is no way to pass the name in afterwards and still have it ready
  // for Awake.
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
    // The group is filled in before the window component is added, so the object is fully
    // described by the time that component wakes. Names not in the map, such as BattleWindow, get
    // group 0 and are closed by the next switch.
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
  // Built in code because this fixture loads no scene that would supply the root.
  engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  auto source = std::make_unique<CodeWindows>();
  source->groups = {{"Tips", 5}, {"Below", -1}, {"Popup", 4}, {"Shop", 0}};
  WindowMgr::Instance().SetSource(std::move(source));
  for (const char* name : {"Tips", "Below", "Popup", "Shop"}) WindowMgr::Instance().OpenWindow(name);

  GameStateMgr::Instance().SwitchState(GameState::Battle);
  // Copied into a set because only which windows are open matters here, not their order.
  std::set<std::string> open(WindowMgr::Instance().openList.begin(), WindowMgr::Instance().openList.end());
  EXPECT_EQ(open, (std::set<std::string>{"Tips", "Below", "BattleWindow"}));

  // The second switch shows that BattleWindow, opened by the first, is closed like any other
  // window in group 0, while Tips and Below survive again.
  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  open = {WindowMgr::Instance().openList.begin(), WindowMgr::Instance().openList.end()};
  EXPECT_EQ(open, (std::set<std::string>{"Tips", "Below", "GameOverWindow"}));
  // The window manager is a singleton that outlives the test, so the code-made source is taken out
  // again before the world is cleared.
  WindowMgr::Instance().SetSource(nullptr);
  engine::World::Get().Clear();
}

}  // namespace
}  // namespace game
