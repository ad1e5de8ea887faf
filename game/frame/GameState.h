// The states of the game; each one but None opens its own screen on entry.
#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class GameState : int32_t {
  None = 0,
  Loading = 1,   // LoadingWindow
  Main = 2,      // MainWindow
  Battle = 3,    // BattleWindow, and the run starts
  GameOver = 4,  // GameOverWindow
};

inline constexpr int GAME_STATE_COUNT = 5;  // the number of names above

// Every game-state switch closes the windows of groups 0 to 4; a window in a
// higher group stays open across the switches. This has nothing to do with the
// number of game states.
inline constexpr int STATE_SWITCH_GROUPS = 5;

// "Main" for GameState::Main; a value without a name gives its number.
std::string GameStateName(GameState state);

}  // namespace game
