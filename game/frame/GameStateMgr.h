// The game-state machine: a switch closes the windows of groups 0 to 4 and
// opens the one screen of the new state. The switch itself sends no message.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "game/frame/GameState.h"
#include "game/frame/Singleton.h"

namespace game {

// What a state switch drives outside the frame: the window manager's groups,
// the state's screen and the start of a run. Tests put a recorder in its place.
class StateScreens {
 public:
  virtual ~StateScreens() = default;
  virtual void CloseGroupWindow(int group) = 0;
  virtual void OpenStateWindow(GameState state) = 0;  // Loading, Main, Battle or GameOver
  virtual void StartBattle() = 0;
};

// The real window side, defined with start-up (game/boot) where the windows
// and the battle manager are in sight; the state machine sees only the seam.
std::unique_ptr<StateScreens> MakeWindowStateScreens();

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  GameStateMgr();

  void Init() {}
  void Clear() {}

  // Logs "The Same State, Please Check Code" when state is already current and
  // switches all the same; an unknown value logs "Undefined:<name>" and opens nothing.
  void SwitchState(GameState state);

  // Replaces the window side of the switch (tests); null restores the real one.
  void SetScreens(std::unique_ptr<StateScreens> screens);
  int SwitchCount() const { return switchCount_; }  // switches so far

  // Called at each switch once curState is the new state, before any window
  // closes or opens; null for none. The replay recorder seeds an attempt here,
  // ahead of everything the new screen and its level draw.
  void SetSwitchObserver(std::function<void(GameState)> observer) { switchObserver_ = std::move(observer); }

  // Public on purpose: the tuning panel writes curState directly to freeze the run.
  GameState curState = GameState::None;
  GameState preState = GameState::None;

 private:
  std::unique_ptr<StateScreens> screens_;
  int switchCount_ = 0;
  std::function<void(GameState)> switchObserver_;
};

}  // namespace game
