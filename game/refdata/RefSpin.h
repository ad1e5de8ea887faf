// One slot of the spin wheel, from "refdata/spin".
#pragma once
#include <cstdint>

#include "game/refdata/RecordMap.h"
#include "game/refdata/RefBase.h"

namespace game {

class RefSpin : public RefBase {
 public:
  static constexpr const char* TYPE_NAME = "RefSpin";

  int32_t Index = 0;
  game::RewardType RewardType = game::RewardType::Coin;
  int32_t Value = 0;        // amount paid
  int32_t Probability = 0;  // weight of the slot in the draw

  static inline RecordMap<int32_t, const RefSpin*> cacheMap;

  std::string GetFirstKeyName() const override { return "Index"; }
  std::string_view GetRefName() const override { return TYPE_NAME; }
  void LoadByLine(const RefRow& row, int32_t line) override;

  static const RefSpin* GetRef(int32_t id);  // null and "error RefSpin key:<id>" when absent
};

}  // namespace game
