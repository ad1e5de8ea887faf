/*
 * Fills a wheel slot from its row and looks slots up by index.
 */
#include "game/refdata/RefSpin.h"

namespace game {

void RefSpin::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  Index = GetInt("Index");
  RewardType = GetEnum<game::RewardType>("RewardType");
  Value = GetInt("Value");
  // An absent column gives weight 0.
  Probability = GetInt("Probability");
}

const RefSpin* RefSpin::GetRef(int32_t id) { return FindRef<RefSpin>(id); }

}  // namespace game
