// A look at the result screen as a player sees it, for whoever changes its
// layout or sprites: with GAMEOVER_PREVIEW_DIR set (and a display, such as
// xvfb-run), it boots the game in a window, brings the result screen up in
// each of its views and writes a screenshot of each to that folder. Without
// the variable it is skipped.
//   GAMEOVER_PREVIEW_DIR=/tmp/shots ASAN_OPTIONS=detect_leaks=0 \
//     xvfb-run -a -s "-screen 0 1280x2400x24" build/debug/tests/game_ui_tests --gtest_filter='GameOverPreview.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/host/Host.h"
#include "engine/platform/Options.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"
#include "engine/host/WindowHost.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/DesktopServices.h"
#include "engine/store/Store.h"
#include "engine/template/Scenes.h"
#include "engine/time/Routine.h"
#include "engine/core/World.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/ui/screens/GameOverWindow.h"

using namespace game;

namespace {

bool finished = false;

GameOverWindow* Result() { return GameOverWindow::Instance(); }

// A won level as the level end reports it: the level closes, then the coins.
void Win(int mul, int angel, int demon) {
  if (GameStateMgr::Instance().curState != GameState::Main) GameStateMgr::Instance().SwitchState(GameState::Main);
  LevelMgr::Instance().LevelComplete();
  Result()->SetGoldValue(mul, 0, angel, demon);
}

// A screenshot of this frame; it is drawn at the frame's end, so the tour
// changes nothing more until the next frame.
engine::Routine ShotRoutine(std::string label) {
  engine::Screenshot::Capture(label);
  co_await engine::NextFrame();
}
engine::WaitBase Shot(std::string label) { return engine::WaitFor(CoDelegator::Coroutine(ShotRoutine(std::move(label)))); }

engine::Routine Tour() {
  while (GameStateMgr::Instance().curState != GameState::Main) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(0.5f);
  LevelRewardMgr& rewards = LevelRewardMgr::Instance();

  rewards.SetRewardProgress(25);
  Win(2, 14, 6);
  Result()->isAdd = true;
  co_await engine::WaitForSeconds(1.4f);
  co_await Shot("gameover_success");

  rewards.SetKeyCount(3);
  Win(1, 9, 0);
  co_await engine::WaitForSeconds(0.6f);
  Result()->itemProxyList.at(1)->btnChest->Click();
  Result()->itemProxyList.at(5)->btnChest->Click();
  co_await engine::WaitForSeconds(0.3f);
  co_await Shot("gameover_chest");
  Result()->itemProxyList.at(6)->btnChest->Click();
  co_await engine::WaitForSeconds(1.2f);
  co_await Shot("gameover_chest_nokeys");

  rewards.SetRewardProgress(75);
  Win(1, 5, 5);
  co_await engine::WaitForSeconds(0.5f);
  Result()->btnNext->Click();
  co_await engine::WaitForSeconds(0.7f);
  co_await Shot("gameover_coins");
  co_await engine::WaitForSeconds(1.95f);  // the bar has opened and its burst plays
  co_await Shot("gameover_bar_open");
  co_await engine::WaitForSeconds(0.65f);
  co_await Shot("gameover_skin_offer");

  GameStateMgr::Instance().SwitchState(GameState::Main);
  LevelMgr::Instance().LevelFail();
  Result()->SetCanSkip(true);
  co_await engine::WaitForSeconds(0.6f);
  co_await Shot("gameover_fail");
  co_await engine::WaitForSeconds(0.2f);
  finished = true;
}

}  // namespace

TEST(GameOverPreview, WritesAScreenshotOfEachView) {
  const char* dir = std::getenv("GAMEOVER_PREVIEW_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set GAMEOVER_PREVIEW_DIR to write the preview";
  if (!engine::WindowHost::DisplayAvailable()) GTEST_SKIP() << "no display";

  const std::filesystem::path data = std::filesystem::path(dir) / "data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Options options;
  options.dataDir = data.string();
  options.screenshotDir = dir;
  options.frames = 60 * 30;
  engine::Log::OpenFile(data.string());  // the run's log lands in data/game.log
  engine::Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
  engine::Screen::SetSize(options.width, options.height);
  engine::Store::Get().Open((data / "store.sqlite").string());
  auto host = engine::MakeWindowHost("preview");
  engine::sdk::InstallDesktopServices(options, engine::sdk::SimulatedAdSettings{});
  ASSERT_TRUE(host->Open(options));
  engine::Audio::Init(false);
  engine::Haptics::Init(false);
  ASSERT_TRUE(engine::Scenes::Load("Scene/Launch"));
  CoDelegator::Coroutine(Tour(), "GameOverPreview");
  engine::RunHost(*host, options, [] { return finished; });
  EXPECT_TRUE(finished);

  engine::World::Get().Clear();
  engine::Haptics::Shutdown();
  engine::Audio::Shutdown();
  engine::sdk::ShutdownDesktopServices();
  host->Close();
  engine::Store::Get().Close();
}
