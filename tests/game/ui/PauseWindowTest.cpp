// The pause screen on its real template: the window losing the focus or the
// app going to the background pauses a run (time stands still, the screen
// opens), only a run, and only once; the count then gives the time back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/sdk/AppLifecycle.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/GameStateMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/PauseWindow.h"
#include "tests/support/WindowSceneFixture.h"

namespace game {
namespace {

class PauseWindowTest : public test::WindowSceneFixture {
 protected:
  void SetUp() override {
    test::WindowSceneFixture::SetUp();
    PauseWindow::ListenForLostFocus();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(0.25f);
  }
  static bool IsOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "PauseWindow") != open.end();
  }
};

TEST_F(PauseWindowTest, LosingTheFocusPausesARunOnceAndTheCountGivesTheTimeBack) {
  GameStateMgr::Instance().curState = GameState::Main;
  engine::sdk::AppLifecycle::NotifyFocus(false);
  EXPECT_FALSE(PauseWindow::IsPaused()) << "nothing to pause on the main screen";
  EXPECT_FALSE(IsOpen());

  GameStateMgr::Instance().curState = GameState::Battle;
  engine::Time::SetTimeScale(1);
  engine::sdk::AppLifecycle::NotifyFocus(false);
  Frames(2);
  EXPECT_TRUE(PauseWindow::IsPaused());
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  engine::sdk::AppLifecycle::NotifyFocus(true);
  engine::sdk::AppLifecycle::NotifyPause(true);
  EXPECT_EQ(std::count(WindowMgr::Instance().openList.begin(), WindowMgr::Instance().openList.end(), "PauseWindow"), 1);
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "regaining the focus does not resume by itself";

  const float gameTime = engine::Time::Now();
  PauseWindow::Instance()->OnBtnResumeClick();
  PauseWindow::Instance()->OnBtnResumeClick();  // a double tap counts once
  EXPECT_EQ(PauseWindow::Instance()->txtCount->GetText(), "3");
  Frames(4);  // 1 s of the 1.8 s count
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(engine::Time::Now(), gameTime) << "no game time passes during the count";
  Frames(6);  // each number waits for the first frame past its 0.6 s
  EXPECT_FALSE(PauseWindow::IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace game
