// The game's state at the end of a run as one JSON object, for scripted runs
// and their checks (--state FILE).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class RunStateFile {
 public:
  // gameState, level, isBonus, levelType, balance, head, wings, weapon,
  // position [x, y, z], angelGoldCache, demonGoldCache, keys, gold, demonGold, frames.
  static nlohmann::json Collect(long frames);
  // Writes Collect(frames) to path; false (and a log line) when it cannot.
  static bool Write(const std::string& path, long frames);
};

}  // namespace game
