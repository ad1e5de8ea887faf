/*
 * Fills a shop record from its row and files it by side and kind.
 */
#include "game/refdata/RefShop.h"

namespace game {

void RefShop::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<game::UnLockType>("UnLockType");
  Param = GetInt("Param");
  Desc = GetString("Desc");
  ShopType = GetEnum<game::ShopType>("ShopType");
  ShopItemType = GetEnum<game::ShopItemType>("ShopItemType");
  IconName = GetString("IconName");
  // Needs both enumerations read above; the first Demon Shoe row creates that list, the next one
  // appends to it.
  shopTypeCacheMap.GetOrAdd(ShopType).GetOrAdd(ShopItemType).push_back(this);
}

const RefShop* RefShop::GetRef(int32_t id) { return FindRef<RefShop>(id); }

}  // namespace game
