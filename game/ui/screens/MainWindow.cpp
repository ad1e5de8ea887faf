#include "game/ui/screens/MainWindow.h"

#include "game/frame/GameStateMgr.h"
#include "game/frame/Util.h"

namespace game {

REGISTER_COMPONENT(MainWindow);

void MainWindow::InitCtrl() { btnStart = Util::GetChildControl<engine::ui::Button>(this, "Root/btnStart"); }

void MainWindow::InitMsg() {
  if (btnStart) btnStart->onClick.AddListener(this, "OnBtnStartClick", [this] { OnBtnStartClick(); });
}

void MainWindow::ClearMsg() {
  if (btnStart) btnStart->onClick.RemoveListener(this, "OnBtnStartClick");
}

void MainWindow::OnBtnStartClick() { GameStateMgr::Instance().SwitchState(GameState::Battle); }

}  // namespace game
