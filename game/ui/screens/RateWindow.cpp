/*
 * Finds the yes and no buttons, ties their clicks to the window while it is open, and closes it on
 * either answer, yes calling RateMgr first.
 */
#include "game/ui/screens/RateWindow.h"

#include "game/frame/Util.h"
#include "game/progression/RateMgr.h"

namespace game {

REGISTER_COMPONENT(RateWindow);

void RateWindow::InitCtrl() {
  btnYes = Util::GetChildControl<engine::ui::Button>(this, "Root/BG/btnYes");
  btnNo = Util::GetChildControl<engine::ui::Button>(this, "Root/BG/btnNo");
}

void RateWindow::InitMsg() {
  Util::AddListener(btnYes, this, "OnBtnYesClick", [this] { OnBtnYesClick(); });
  Util::AddListener(btnNo, this, "OnBtnNoClick", [this] { OnBtnNoClick(); });
}

// The names must match those in InitMsg, as they identify the listeners to remove.
void RateWindow::ClearMsg() {
  Util::RemoveListener(btnYes, this, "OnBtnYesClick");
  Util::RemoveListener(btnNo, this, "OnBtnNoClick");
}

void RateWindow::OnBtnYesClick() {
  RateMgr::Instance().ShowRate();
  WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnBtnNoClick() { WindowMgr::Instance().CloseWindow<RateWindow>(); }

}  // namespace game
