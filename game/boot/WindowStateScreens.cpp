// The state switch's real window side: the window manager's groups, the
// state's screen and the start of a run.
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/BattleMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/LoadingWindow.h"
#include "game/ui/screens/MainWindow.h"

namespace game {

namespace {

class WindowStateScreens final : public StateScreens {
 public:
  void CloseGroupWindow(int group) override { WindowMgr::Instance().CloseGroupWindow(group); }
  void OpenStateWindow(GameState state) override {
    WindowMgr& windows = WindowMgr::Instance();
    switch (state) {
      case GameState::Loading: windows.OpenWindow<LoadingWindow>(); break;
      case GameState::Main: windows.OpenWindow<MainWindow>(); break;
      // By class name: the battle HUD and the result screen are opened the same way.
      case GameState::Battle: windows.OpenWindow("BattleWindow"); break;
      case GameState::GameOver: windows.OpenWindow("GameOverWindow"); break;
      default: break;
    }
  }
  void StartBattle() override { BattleMgr::Instance().StartBattle(); }
};

}  // namespace

std::unique_ptr<StateScreens> MakeWindowStateScreens() { return std::make_unique<WindowStateScreens>(); }

}  // namespace game
