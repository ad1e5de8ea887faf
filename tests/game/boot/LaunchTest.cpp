// The start-up component: the managers it initialises, in order, as the log tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "tests/support/ScreensRecorder.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using FrameSceneTest = engine::test::SceneFixture;
using test::ScreensRecorder;

// The lines of the start-up log that name a start-up step, in order.
std::vector<std::string> StartupSteps(const engine::LogCapture& log) {
  // Passing 0 as the search position makes each rfind a starts-with test, so text further along a
  // line never matches. Other log lines drop out, but any extra line with one of these prefixes
  // breaks the exact comparison in the test below.
  std::vector<std::string> steps;
  for (const auto& line : log.Lines())
    if (line.text.rfind("Launch: ", 0) == 0 || line.text.rfind(" Launch", 0) == 0 ||
        line.text.rfind(" Zentor", 0) == 0 || line.text.rfind("RefDataMgr Init", 0) == 0)
      steps.push_back(line.text);
  return steps;
}

TEST_F(FrameSceneTest, StartUpInitialisesTheManagersInTheirFixedOrderAndEndsOnMain) {
  // The manager takes ownership through the unique_ptr, while the recorder only borrows the two
  // vectors. It is installed before Launch exists so that the very first switch reaches the
  // journal.
  auto* recorder = new ScreensRecorder();
  std::vector<std::string> journal;
  std::vector<std::pair<std::string, int>> open;
  recorder->journal = &journal;
  recorder->open = &open;
  GameStateMgr::Instance().SetScreens(std::unique_ptr<StateScreens>(recorder));

  // Capturing has to begin before AddComponent, because the first expected line is already logged
  // while the component wakes.
  engine::LogCapture log;
  auto* go = engine::GameObject::Create("Launch");
  go->AddComponent<Launch>();
  EXPECT_NE(go->GetComponent<CoDelegator>(), nullptr);
  EXPECT_TRUE(go->KeptAcrossLoads());
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
  // Start-up spreads over frames, so the loop ticks until Main is reached. After 600 frames it
  // gives up, and a stuck start-up then fails the checks below instead of hanging.
  for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) Frames(1);

  // The vectors are compared whole: a missing, additional or swapped step fails, and the leading
  // spaces are part of the text.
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
      "Launch: SpinMgr.Init()",
      "Launch: GameStateMgr.SwitchState(Main)",
  };
  EXPECT_EQ(StartupSteps(log), expected);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "open Loading"), 1);
  // Being the last entry also means that nothing was closed or opened after the main screen.
  EXPECT_EQ(journal.back(), "open Main");
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
}

}  // namespace
}  // namespace game
