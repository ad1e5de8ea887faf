// A shop item named as a reward (the chest skin, the full-bar offer): its
// record and the runtime state through which it is unlocked.
#pragma once

#include "game/refdata/RefShop.h"

namespace game {

class ShopItemInfo;

struct SkinInfo {
  const RefShop* CurRefShop = nullptr;         // the item's record (records live for the process)
  game::ShopItemInfo* ShopItemInfo = nullptr;  // the shop's info of that item; unlocking goes through it

  SkinInfo() = default;
  // Built from the shop's info; its record becomes CurRefShop. Info is any type
  // with a refShop record, so this header needs only the declaration above.
  template <class Info>
  explicit SkinInfo(Info* info) : CurRefShop(info ? &info->refShop : nullptr), ShopItemInfo(info) {}

  bool IsEmpty() const { return ShopItemInfo == nullptr || CurRefShop == nullptr; }
  explicit operator bool() const { return !IsEmpty(); }
};

}  // namespace game
