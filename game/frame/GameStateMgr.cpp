/*
 * Moves the game from one state to another. SwitchState records the new state, closes window
 * groups and opens the new screen through the replaceable screens_, then counts the switch. With
 * screenshots enabled it also starts a routine that watches this count to notice a later switch.
 */
#include "game/frame/GameStateMgr.h"

#include <array>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/TypeName.h"

namespace game {

std::string GameStateName(GameState state) {
  // Looked up by the enum's value, so the order must match GameState: Battle is 3 and takes the
  // fourth name.
  static constexpr std::array<std::string_view, GAME_STATE_COUNT> NAMES{"None", "Loading", "Main", "Battle",
                                                                         "GameOver"};
  return NameOrNumber(NAMES, static_cast<int32_t>(state));
}


GameStateMgr::GameStateMgr() : screens_(MakeWindowStateScreens()) {}

void GameStateMgr::SetScreens(std::unique_ptr<StateScreens> screens) {
  // Null brings back the window side, so SwitchState can use screens_ without a check.
  screens_ = screens ? std::move(screens) : MakeWindowStateScreens();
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
  // Named after the state passed in, since curState may already be the next one.
  engine::Screenshot::Capture("state-" + GameStateName(state));
}

}  // namespace

void GameStateMgr::SwitchState(GameState state) {
  if (curState == state) engine::Log::Error("The Same State, Please Check Code");
  preState = curState;
  // Set before the observer and the screens are called, so both already find the new state in
  // curState.
  curState = state;
  engine::Log::Info("GameStateMgr: " + GameStateName(preState) + " -> " + GameStateName(curState));
  if (switchObserver_) switchObserver_(curState);
  // Closing must come before opening, or a new window in groups 0 to 4 would be closed again at
  // once.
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
  // Raised before the capture routine starts, so its number matches the count until another
  // switch.
  ++switchCount_;
  if (engine::Screenshot::Enabled()) CoDelegator::Coroutine(CaptureState(curState, switchCount_));
}

}  // namespace game
