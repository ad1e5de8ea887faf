// The game-state machine's window side as a recorder, for the state and
// start-up tests: it journals each call and keeps open windows by group.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/frame/GameStateMgr.h"

namespace game::test {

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

}  // namespace game::test
