// The runtime state of one shop item: its record, its cached state and the
// rules that unlock it (free, by gold, by watched advertisements, by a task).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/LocalSave.h"
#include "game/progression/ShopItemState.h"
#include "game/progression/UnLockItemResult.h"
#include "game/refdata/RefShop.h"

namespace game {

class ShopItemInfo {
 public:
  static constexpr std::string_view UNLOCK_KEY = save_key::UNLOCK_ITEM_ID;  // + ItemId: unlock flag
  static constexpr std::string_view AD_ITEM_KEY = save_key::AD_ITEM_ID;     // + ItemId: ADCount

  RefShop refShop;
  ShopItemState itemState = ShopItemState::Lock;  // a cache: Refresh recomputes it from the store

  explicit ShopItemInfo(const RefShop& ref);  // keeps a copy of the record, then Refresh

  // CanUse when the unlock flag is set, else Lock; InUse whenever the item's
  // Desc is the one stored as worn in its category.
  void Refresh();
  bool Owned() const;  // the stored unlock flag (itemState also says InUse for a worn but locked item)
  void Grant();  // sets the unlock flag and refreshes, without putting the item on
  // Sets the flag, Refresh, UnLockItemSuccess [itemState] when send, puts the
  // item on (UseItemChange), then SkinChange [ShopType, ShopItemType, Desc].
  void UnLock(bool send);
  // Whether the condition is met. For an Ad item each call counts one watched
  // advertisement first, so call it once per completed advertisement only.
  bool CanUnLock();
  // Unlocked when not locked; Fail when CanUnLock is false; otherwise unlocks
  // and, for a Gold item, takes the price from the item's side's balance.
  UnLockItemResult TryUnLockItem();

  // Takes a Gold item's price from its side's balance through the setters
  // (GoldChange or DemonGoldChange follows); other kinds cost nothing.
  void PayPrice();

  int32_t ADCount() const;           // advertisements watched for this item, stored
  void SetADCount(int32_t value);
  std::string CategoryName() const;  // "AngelCloth", "HairHair": the store key of the worn item

 private:
  bool HasEnoughGold() const;
};

}  // namespace game
