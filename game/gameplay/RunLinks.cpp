/*
 * Forwards calls from the run to two windows, fetched anew on each call so that no window pointer
 * is kept here.
 */
#include "game/gameplay/RunLinks.h"

#include "game/ui/WindowMgr.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/GameOverWindow.h"

namespace game {

namespace {
// Null also when the window found under that name is of another type, so callers test the result
// and drop the call.
BattleWindow* Battle() { return dynamic_cast<BattleWindow*>(WindowMgr::Instance().GetWindow("BattleWindow")); }
}  // namespace

void RunLinks::ShowAddTip(bool isAngel, bool isAdd) {
  if (BattleWindow* window = Battle()) window->ShowAddTip(isAngel, isAdd);
}

void RunLinks::CreateCoinEffect(bool isAngel, const engine::Vec3& pos, int count) {
  if (BattleWindow* window = Battle()) window->CreateCoinEffect(isAngel, pos, count);
}

void RunLinks::SetCanSkip(bool canSkip) {
  if (auto* window = dynamic_cast<GameOverWindow*>(WindowMgr::Instance().GetWindow("GameOverWindow")))
    window->SetCanSkip(canSkip);
}

}  // namespace game
