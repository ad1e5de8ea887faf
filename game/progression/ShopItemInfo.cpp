/*
 * Decides whether a shop item can be unlocked, then unlocks, wears and charges for it.
 * TryUnLockItem drives the sequence: CanUnLock tests the item's condition, UnLock stores the flag
 * and puts the item on, and PayPrice takes the gold last. The unlock flag and advertisement count
 * live in the store under keys built from ItemId, while itemState is only a copy that Refresh
 * rebuilds.
 */
#include "game/progression/ShopItemInfo.h"

#include "engine/log/Log.h"
#include "game/frame/Counters.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"

namespace game {

ShopItemInfo::ShopItemInfo(const RefShop& ref) : refShop(ref) { Refresh(); }

void ShopItemInfo::Refresh() {
  const bool unlocked = LocalSave::GetBool(save_key::ItemKey(UNLOCK_KEY, refShop.ItemId), false);
  itemState = unlocked ? ShopItemState::CanUse : ShopItemState::Lock;
  // Checked last so that the worn item wins over both CanUse and Lock.
  if (ShopMgr::Instance().GetPlayerSkinId(CategoryName()) == refShop.Desc) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::Owned() const {
  return LocalSave::GetBool(save_key::ItemKey(UNLOCK_KEY, refShop.ItemId), false);
}

void ShopItemInfo::Grant() {
  LocalSave::SetBool(save_key::ItemKey(UNLOCK_KEY, refShop.ItemId), true);
  Refresh();
}

void ShopItemInfo::UnLock(bool send) {
  // Refreshed before it is put on: the unlock message carries CanUse.
  Grant();
  if (send) Send::SendMsg(SendType::UnLockItemSuccess, MakePayload(itemState));
  ShopMgr::Instance().SetPlayerSkin(CategoryName(), refShop.Desc);
  Send::SendMsg(SendType::SkinChange, MakePayload(refShop.ShopType, refShop.ShopItemType, refShop.Desc));
}

bool ShopItemInfo::CanUnLock() {
  switch (refShop.UnLockType) {
    case UnLockType::None:
      return true;
    case UnLockType::Gold:
      return HasEnoughGold();
    case UnLockType::Task:
      return TaskMgr::Instance().TaskHasComplete(refShop.Param);
    case UnLockType::Ad:
      // The new count is stored even when it falls short, so progress adds up across calls: with
      // Param 3 and 2 stored, this call makes 3 and succeeds.
      SetADCount(counters::SaturatingAdd(ADCount(), 1));
      return ADCount() >= refShop.Param;
  }
  engine::Log::Error("not define type:" + EnumName(refShop.UnLockType));
  return false;
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
  // Leaving here for CanUse and InUse also keeps CanUnLock from counting another advertisement.
  if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
  if (!CanUnLock()) return UnLockItemResult::Fail;
  UnLock(true);
  PayPrice();
  return UnLockItemResult::Success;
}

int32_t ShopItemInfo::ADCount() const { return LocalSave::GetInt(save_key::ItemKey(AD_ITEM_KEY, refShop.ItemId), 0); }

void ShopItemInfo::SetADCount(int32_t value) { LocalSave::SetInt(save_key::ItemKey(AD_ITEM_KEY, refShop.ItemId), value); }

std::string ShopItemInfo::CategoryName() const {
  return save_key::CategoryKey(EnumName(refShop.ShopType), EnumName(refShop.ShopItemType));
}

// Angel items cost angel gold; demon and hair items cost demon gold.
bool ShopItemInfo::HasEnoughGold() const {
  const CurrencyMgr& currency = CurrencyMgr::Instance();
  const int32_t balance = refShop.ShopType == ShopType::Angel ? currency.Gold() : currency.DemonGold();
  return balance >= refShop.Param;
}

void ShopItemInfo::PayPrice() {
  // Param is a price only for Gold items; for others it is a task argument or an advertisement
  // count and must not be charged.
  if (refShop.UnLockType != UnLockType::Gold) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // Hair is mapped to Demon because AddGold ignores any other side, which would leave the item
  // unpaid.
  currency.AddGold(refShop.ShopType == ShopType::Angel ? ShopType::Angel : ShopType::Demon,
                   -refShop.Param);  // never negative: the table refuses such prices
}

}  // namespace game
