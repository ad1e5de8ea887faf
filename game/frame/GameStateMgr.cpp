#include "game/frame/GameStateMgr.h"

#include <array>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/TypeName.h"
#include "game/ui/WindowInfo.h"
#include "game/gameplay/BattleMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/LoadingWindow.h"
#include "game/ui/screens/MainWindow.h"

namespace game {

std::string GameStateName(GameState state) {
  static constexpr std::array<std::string_view, GAME_STATE_COUNT> NAMES{"None", "Loading", "Main", "Battle",
                                                                         "GameOver"};
  return NameOrNumber(NAMES, static_cast<int32_t>(state));
}

namespace {

// The real window side: the window manager. The battle manager comes with a
// later part of the game; until it is built the switch says so in the log.
class WindowStateScreens final : public StateScreens {
 public:
  void CloseGroupWindow(int group) override { WindowMgr::Instance().CloseGroupWindow(group); }
  void OpenStateWindow(GameState state) override {
    WindowMgr& windows = WindowMgr::Instance();
    switch (state) {
      case GameState::Loading: windows.OpenWindow<LoadingWindow>(); break;
      case GameState::Main: windows.OpenWindow<MainWindow>(); break;
      // By class name: the battle HUD and the result screen are opened the same
      // way once their classes exist.
      case GameState::Battle: windows.OpenWindow("BattleWindow"); break;
      case GameState::GameOver: windows.OpenWindow("GameOverWindow"); break;
      default: break;
    }
  }
  void StartBattle() override { BattleMgr::Instance().StartBattle(); }
};

}  // namespace

GameStateMgr::GameStateMgr() : screens_(std::make_unique<WindowStateScreens>()) {}

void GameStateMgr::SetScreens(std::unique_ptr<StateScreens> screens) {
  screens_ = screens ? std::move(screens) : std::make_unique<WindowStateScreens>();
}

namespace {

// With --screenshot, each state is pictured once its screen has had time to
// open (real time, so a paused game is pictured too), or at once when the
// next switch comes first.
constexpr float SCREENSHOT_DELAY = 0.6f;

engine::Routine CaptureState(GameState state, int switchNumber) {
  const float until = engine::Time::UnscaledNow() + SCREENSHOT_DELAY;
  co_await engine::WaitUntil([=] {
    return engine::Time::UnscaledNow() >= until || GameStateMgr::Instance().SwitchCount() != switchNumber;
  });
  engine::Screenshot::Capture("state-" + GameStateName(state));
}

}  // namespace

void GameStateMgr::SwitchState(GameState state) {
  if (curState == state) engine::Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  engine::Log::Info("GameStateMgr: " + GameStateName(preState) + " -> " + GameStateName(curState));
  for (int group = 0; group < STATE_SWITCH_GROUPS; ++group) screens_->CloseGroupWindow(group);
  switch (curState) {
    case GameState::None:
      break;
    case GameState::Loading:
    case GameState::Main:
    case GameState::GameOver:
      screens_->OpenStateWindow(curState);
      break;
    case GameState::Battle:
      screens_->OpenStateWindow(curState);
      screens_->StartBattle();
      break;
    default:
      engine::Log::Error("Undefined:" + GameStateName(curState));
      break;
  }
  ++switchCount_;
  if (engine::Screenshot::Enabled()) CoDelegator::Coroutine(CaptureState(curState, switchCount_));
}

}  // namespace game
