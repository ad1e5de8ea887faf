/*
 * Fills a sign-in record from its row.
 */
#include "game/refdata/RefSign.h"

namespace game {

void RefSign::LoadByLine(const RefRow& row, int32_t lineNumber) {
  // Comes first because the getters below read the row it stores.
  RefBase::LoadByLine(row, lineNumber);
  Day = GetInt("Day");
  RewardType = GetEnum<game::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int32_t id) { return FindRef<RefSign>(id); }

}  // namespace game
