#include "game/refdata/RefSpin.h"

namespace game {

void RefSpin::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  // A slot pays Value: a bad cell would pay the wrong side or take gold.
  Index = GetRequiredInt("Index");
  RewardType = GetRequiredEnum<game::RewardType>("RewardType");
  Value = GetRequiredInt("Value", 0);
  Probability = GetInt("Probability");  // a negative weight draws never (SpinMgr)
}

const RefSpin* RefSpin::GetRef(int32_t id) { return FindRef<RefSpin>(id); }

}  // namespace game
