#include "game/refdata/RefSpin.h"

#include "engine/log/Log.h"

namespace game {

void RefSpin::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  RewardType = GetEnum<game::RewardType>("RewardType");
  Value = GetInt("Value");
  Probability = GetInt("Probability");
}

const RefSpin* RefSpin::GetRef(int32_t id) {
  if (const RefSpin* const* found = cacheMap.Find(id)) return *found;
  engine::Log::Error("error RefSpin key:" + std::to_string(id));
  return nullptr;
}

}  // namespace game
