#include "game/refdata/RefShop.h"

namespace game {

void RefShop::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  // What an item costs and where it sells must be sound, or a bad row would
  // hand out gold or a free item; its looks may be missing.
  ItemId = GetRequiredInt("ItemId");
  UnLockType = GetRequiredEnum<game::UnLockType>("UnLockType");
  Param = GetRequiredInt("Param", 0);
  ShopType = GetRequiredEnum<game::ShopType>("ShopType");
  ShopItemType = GetRequiredEnum<game::ShopItemType>("ShopItemType");
  if (refused) return;  // said once; its other cells do not matter
  Desc = GetString("Desc");
  IconName = GetString("IconName");
  shopTypeCacheMap.GetOrAdd(ShopType).GetOrAdd(ShopItemType).push_back(this);
}

const RefShop* RefShop::GetRef(int32_t id) { return FindRef<RefShop>(id); }

}  // namespace game
