/*
 * Hands the start to PlayerMgr before the state becomes Game.
 */
#include "game/gameplay/BattleMgr.h"

#include "game/gameplay/PlayerMgr.h"

namespace game {

void BattleMgr::StartBattle() {
  PlayerMgr::Instance().StartBattle();
  state = BattleState::Game;
}

}  // namespace game
