/*
 * Passes calls from the run on to the battle and result screens, so that the caller needs only the
 * RunLinks header and not those of the windows. The forwarding methods look up the window's
 * instance at each call and do nothing when there is none; opening and closing go through
 * WindowMgr.
 */
#include "game/frame/RunLinks.h"

#include "game/ui/WindowMgr.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/GameOverWindow.h"
#include "game/ui/screens/RateWindow.h"

namespace game {

void RunLinks::ShowAddTip(bool isAngel, bool isAdd) {
  if (BattleWindow* window = BattleWindow::Instance()) window->ShowAddTip(isAngel, isAdd);
}

void RunLinks::CreateCoinEffect(bool isAngel, const engine::Vec3& pos, int count) {
  if (BattleWindow* window = BattleWindow::Instance()) window->CreateCoinEffect(isAngel, pos, count);
}

void RunLinks::AddKey(int count, const engine::Vec3& worldPos) {
  if (BattleWindow* window = BattleWindow::Instance()) window->AddKey(count, worldPos);
}

void RunLinks::ShowEnergyFill(bool show) {
  if (BattleWindow* window = BattleWindow::Instance()) window->ShowEnergyFill(show);
}

void RunLinks::SetHelp(bool show) {
  if (BattleWindow* window = BattleWindow::Instance()) window->SetHelp(show);
}

void RunLinks::CloseBattleWindow() { WindowMgr::Instance().CloseWindow<BattleWindow>(); }

void RunLinks::SetCanSkip(bool canSkip) {
  if (GameOverWindow* window = GameOverWindow::Instance()) window->SetCanSkip(canSkip);
}

void RunLinks::ShowResult(bool isSuccess) {
  if (GameOverWindow* window = GameOverWindow::Instance()) window->ShowResult(isSuccess);
}

// Values sent while the result screen has no instance are dropped, not kept for later, so it must
// exist before this is called.
void RunLinks::SetGoldValue(int32_t mul, int32_t baseValue, int32_t angelAdd, int32_t demonAdd) {
  if (GameOverWindow* window = GameOverWindow::Instance()) window->SetGoldValue(mul, baseValue, angelAdd, demonAdd);
}

void RunLinks::OpenRateWindow() { WindowMgr::Instance().OpenWindow<RateWindow>(); }

}  // namespace game
