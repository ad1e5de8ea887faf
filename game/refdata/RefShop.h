// One shop item of "refdata/shop", with every item by id and grouped by shop
// side and item kind in table order. The order within a category is a rule of
// the table: the first item is the free one, the last is the category's chest
// skin (the level rewards' prize) and the next-to-last its full-bar offer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/refdata/RecordMap.h"
#include "game/refdata/RefBase.h"

namespace game {

class RefShop : public RefBase {
 public:
  static constexpr const char* TYPE_NAME = "RefShop";

  int32_t ItemId = 0;
  game::UnLockType UnLockType = game::UnLockType::None;
  int32_t Param = 0;       // gold price, advertisement count or task id, by UnLockType
  std::string Desc;        // skin id the character wears; stored as the worn item
  game::ShopType ShopType = game::ShopType::Angel;
  game::ShopItemType ShopItemType = game::ShopItemType::Cloth;
  std::string IconName;    // sprite name in the atlas "UI"

  static inline RecordMap<int32_t, const RefShop*> cacheMap;
  static inline RecordMap<game::ShopType, RecordMap<game::ShopItemType, std::vector<const RefShop*>>>
      shopTypeCacheMap;

  std::string GetFirstKeyName() const override { return "ItemId"; }
  std::string_view GetRefName() const override { return TYPE_NAME; }
  // Reads the columns, then joins its category list in shopTypeCacheMap.
  void LoadByLine(const RefRow& row, int32_t line) override;

  static const RefShop* GetRef(int32_t id);  // null and "error RefShop key:<id>" when absent
};

}  // namespace game
