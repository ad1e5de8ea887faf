// The game-state machine's window side as a recorder, for every test that
// switches states without the real screens: each sink it is given is filled
// (a null one is skipped), and with none it opens nothing at all.
//   std::vector<GameState> opened;
//   GameStateMgr::Instance().SetScreens(test::ScreensRecorder::Opened(&opened));
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/GameStateMgr.h"

namespace game::test {

struct ScreensRecorder final : StateScreens {
  std::vector<std::string>* journal = nullptr;             // "close 0", "open Main", "StartBattle"
  std::vector<std::pair<std::string, int>>* open = nullptr;  // open windows by group, like the window manager
  std::vector<GameState>* opened = nullptr;                 // the states whose screens were asked for

  // Only the states whose screens a switch asks for.
  static std::unique_ptr<ScreensRecorder> Opened(std::vector<GameState>* states) {
    auto recorder = std::make_unique<ScreensRecorder>();
    recorder->opened = states;
    return recorder;
  }

  void CloseGroupWindow(int group) override {
    if (journal) journal->push_back("close " + std::to_string(group));
    if (open) std::erase_if(*open, [group](const auto& w) { return w.second == group; });
  }
  void OpenStateWindow(GameState state) override {
    if (journal) journal->push_back("open " + GameStateName(state));
    if (open) open->push_back({GameStateName(state) + "Window", 0});
    if (opened) opened->push_back(state);
  }
  void StartBattle() override {
    if (journal) journal->push_back("StartBattle");
  }
};

}  // namespace game::test
