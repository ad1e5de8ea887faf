// One day of the daily sign-in rewards, from "refdata/sign".
#pragma once
#include <cstdint>

#include "game/refdata/RecordMap.h"
#include "game/refdata/RefBase.h"

namespace game {

class RefSign : public RefBase {
 public:
  static constexpr const char* TYPE_NAME = "RefSign";

  int32_t Day = 0;
  game::RewardType RewardType = game::RewardType::Coin;
  int32_t RewardNum = 0;  // amount paid

  static inline RecordMap<int32_t, const RefSign*> cacheMap;

  std::string GetFirstKeyName() const override { return "Day"; }
  std::string_view GetRefName() const override { return TYPE_NAME; }
  void LoadByLine(const RefRow& row, int32_t line) override;

  static const RefSign* GetRef(int32_t id);  // null and "error RefSign key:<id>" when absent
};

}  // namespace game
