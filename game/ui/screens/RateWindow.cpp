/*
 * Wires the two answers of the rating question, both of which close the window through WindowMgr,
 * with yes calling RateMgr first.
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
  // A null button is skipped here and in ClearMsg, so a layout lacking one still opens, only
  // without that answer.
  if (btnYes) btnYes->onClick.AddListener(this, "OnBtnYesClick", [this] { OnBtnYesClick(); });
  if (btnNo) btnNo->onClick.AddListener(this, "OnBtnNoClick", [this] { OnBtnNoClick(); });
}

void RateWindow::ClearMsg() {
  if (btnYes) btnYes->onClick.RemoveListener(this, "OnBtnYesClick");
  if (btnNo) btnNo->onClick.RemoveListener(this, "OnBtnNoClick");
}

void RateWindow::OnBtnYesClick() {
  RateMgr::Instance().ShowRate();
  WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnBtnNoClick() { WindowMgr::Instance().CloseWindow<RateWindow>(); }

}  // namespace game
