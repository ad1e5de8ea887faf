// The skin catalogue: one ShopItemInfo per shop record, the worn item of each
// category, the chest skins and full-bar offers the level rewards draw from,
// and the shop's 3D preview character.
//
// Start-up calls Init once, after the tables have loaded and before the player
// controller starts. Every category must hold at least two items.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Singleton.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/SkinInfo.h"
#include "game/refdata/RecordMap.h"
#include "game/refdata/RefEnums.h"

namespace game {

class PlayerView;

class ShopMgr : public Singleton<ShopMgr> {
 public:
  static constexpr std::string_view SHOP_VIEW = "ShopView";                // the preview scene's object
  static constexpr std::string_view SHOP_VIEW_PLAYER = "Model/Model/Bip001";  // its character view
  static constexpr std::string_view OVER_INFO_INDEX_KEY = save_key::OVER_INFO_INDEX;
  static constexpr std::string_view USE_ITEM_ID_KEY = save_key::USE_ITEM_ID;

  // One info per record in the record cache's order: lookups by id, task completion.
  std::vector<ShopItemInfo> itemInfoList;
  // A second, separate info per record, by category in table order: what the
  // shop screens and the rewards unlock and read.
  RecordMap<ShopType, RecordMap<ShopItemType, std::vector<ShopItemInfo*>>> itemInfoDic;
  std::vector<ShopItemInfo*> skinInfoList;  // the last item of every category: the chest skins
  std::vector<ShopItemInfo*> overInfoList;  // the next-to-last item of every category: the full-bar offers
  engine::Ref<engine::GameObject> goShopView;
  PlayerView* shopViewPlayer = nullptr;

  // Reads OverInfoIndex, InitList, finds and hides the preview and dresses
  // its character from the store, then registers TryUnLockItem, TaskComplete
  // and SkinChange.
  void Init();
  void Clear();  // unregisters the three handlers
  // Builds the catalogue from the shop table. The first item of every category
  // is free: it is always owned, and put on only when the category's stored
  // choice names no item the player owns (a fresh install), so a restart keeps
  // what the player wears.
  void InitList();

  std::string GetPlayerSkinId(std::string_view name) const;       // worn Desc of a category, "0" when none
  void SetPlayerSkin(std::string_view name, std::string_view id);  // stores it, then UseItemChange []
  ShopItemInfo* GetItemInfo(int32_t itemId);                       // in itemInfoList; null when absent
  // Unlocks when the condition holds, taking a Gold item's price; otherwise logs
  // "Condition is Fail:<id>" or "iteminfo is null:<id>". An item already owned
  // changes nothing (no second charge).
  void TryUnLockItem(int32_t itemId);

  bool IsAllUnlock() const;           // no chest skin is locked
  std::optional<SkinInfo> GetSkinInfo() const;  // the first locked chest skin
  std::optional<SkinInfo> GetOverInfo() const;  // the first locked offer at or after OverInfoIndex
  void NextOverInfo();                // OverInfoIndex + 1, back to 0 after the last offer

  int32_t OverInfoIndex() const { return m_overinfoindex; }
  void SetOverInfoIndex(int32_t value);  // stored under "OverInfoIndex"
  int32_t UseItemId() const;             // "UseItemID"; no flow of the game uses it
  void SetUseItemId(int32_t value);      // stores it, then UseItemChange [value]

  // Message handlers.
  void OnUnLockItem(const Payload& objs);    // [int item id]
  void OnTaskComplete(const Payload& objs);  // [int task id]: unlocks the items of that task
  void OnSkinChange(const Payload& objs);    // [ShopType, ShopItemType, std::string]: dresses the preview

 private:
  friend class Singleton<ShopMgr>;
  ShopMgr() = default;

  void FindShopView();
  void BuildItemInfoList();
  void BuildItemInfoDic();
  void GiveFirstItem(const std::vector<ShopItemInfo*>& list);
  void BuildRewardLists();

  // The infos of itemInfoDic live here, so that the pointers in the
  // category lists and the reward lists stay valid.
  std::vector<std::unique_ptr<ShopItemInfo>> dicInfos_;
  int32_t m_overinfoindex = 0;
};

}  // namespace game
