/*
 * Gathers the state, player, level, currency and key values from their singletons into one JSON
 * object. Write saves that object as a single line, replacing what the file held.
 */
#include "game/boot/RunStateFile.h"

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"

namespace game {

nlohmann::json RunStateFile::Collect(long frames) {
  const PlayerMgr& player = PlayerMgr::Instance();
  const LevelMgr& level = LevelMgr::Instance();
  const CurrencyMgr& currency = CurrencyMgr::Instance();
  engine::Vec3 position = player.run.originPlayerPos;
  // Without a player object in the scene, the position stays the run's originPlayerPos.
  if (player.scene.goPlayer) position = player.scene.goPlayer->GetTransform()->Position();
  // Each inner pair starts with a string, so the braces build an object, while the three numbers
  // of position build an array. nlohmann::json sorts its keys by default, so the dump begins with
  // angelGoldCache, not gameState.
  return {
      {"gameState", GameStateName(GameStateMgr::Instance().curState)},
      {"level", level.Level()},
      {"isBonus", level.isBonus},
      {"levelType", TargetPlayerTypeName(player.run.targetType)},
      {"balance", player.transformation.balanceValue},
      {"head", player.transformation.headValue},
      {"wings", player.transformation.wingsValue},
      {"weapon", player.transformation.weaponValue},
      {"position", {position.x, position.y, position.z}},
      {"angelGoldCache", currency.angelGoldCache},
      {"demonGoldCache", currency.demonGoldCache},
      {"keys", LevelRewardMgr::Instance().KeyCount()},
      {"gold", currency.Gold()},
      {"demonGold", currency.DemonGold()},
      {"frames", frames},
  };
}

bool RunStateFile::Write(const std::string& path, long frames) {
  std::ofstream out(path, std::ios::trunc);
  // A failed open skips Collect and falls through to the error line.
  if (out) out << Collect(frames).dump() << '\n';
  if (out) return true;
  engine::Log::Error("RunStateFile: cannot write " + path);
  return false;
}

}  // namespace game
