// The state of the run: Wait until a run starts, then Game.
#pragma once
#include "game/frame/Singleton.h"
#include "game/gameplay/BattleState.h"

namespace game {

class BattleMgr : public Singleton<BattleMgr> {
 public:
  BattleState state = BattleState::Wait;

  void Init() {}
  void Clear() {}
  // Starts the player's run, then state := Game. The game-state machine calls
  // it on entering Battle, after the battle screen has opened.
  void StartBattle();

 private:
  friend class Singleton<BattleMgr>;
  BattleMgr() = default;
};

}  // namespace game
