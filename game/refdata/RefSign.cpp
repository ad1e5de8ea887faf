#include "game/refdata/RefSign.h"

#include "engine/log/Log.h"

namespace game {

void RefSign::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Day = GetInt("Day");
  RewardType = GetEnum<game::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int32_t id) {
  if (const RefSign* const* found = cacheMap.Find(id)) return *found;
  engine::Log::Error("error RefSign key:" + std::to_string(id));
  return nullptr;
}

}  // namespace game
