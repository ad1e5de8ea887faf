/*
 * Pays out one wheel slot by passing its record's Value to CurrencyMgr for the side that its
 * RewardType selects.
 */
#include "game/progression/SpinInfo.h"

#include "game/progression/CurrencyMgr.h"

namespace game {

void SpinInfo::GetReward() const {
  // A slot without a record pays nothing, in line with the 0 from GetRewardValue.
  if (!refSpin) return;
  switch (refSpin->RewardType) {
    case RewardType::AngelCoin:
      CurrencyMgr::Instance().AddGold(ShopType::Angel, refSpin->Value);
      break;
    case RewardType::DemonCoin:
      CurrencyMgr::Instance().AddGold(ShopType::Demon, refSpin->Value);
      break;
    case RewardType::Coin:
    case RewardType::Item:
      break;
  }
}

int32_t SpinInfo::GetRewardValue() const { return refSpin ? refSpin->Value : 0; }

}  // namespace game
