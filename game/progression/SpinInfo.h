// One slot of the spin wheel: its record and the payout it makes.
#pragma once
#include <cstdint>

#include "game/refdata/RefSpin.h"

namespace game {

class SpinInfo {
 public:
  explicit SpinInfo(const RefSpin* ref) : refSpin(ref) {}

  const RefSpin* refSpin = nullptr;  // never null for a slot made from the table

  // AngelCoin pays angel gold, DemonCoin demon gold; Coin and Item pay nothing.
  void GetReward() const;
  int32_t GetRewardValue() const;  // Value
};

}  // namespace game
