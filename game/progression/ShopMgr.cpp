#include "game/progression/ShopMgr.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/frame/Counters.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<ShopMgr> LISTENERS[] = {
    {SendType::TryUnLockItem, &ShopMgr::OnUnLockItem},
    {SendType::TaskComplete, &ShopMgr::OnTaskComplete},
    {SendType::SkinChange, &ShopMgr::OnSkinChange},
};
}  // namespace

// The catalogue comes before the preview: it puts the first items on again,
// and the preview character dresses from what the store then holds, as the
// runner's character does when it is built after this.
void ShopMgr::Init() {
  m_overinfoindex = LocalSave::GetInt(OVER_INFO_INDEX_KEY, 0);
  InitList();
  FindShopView();
  RegisterMsgs<ShopMgr>(this, LISTENERS);
}

void ShopMgr::Clear() {
  UnregisterMsgs<ShopMgr>(this, LISTENERS);
}

void ShopMgr::InitList() {
  itemInfoList.clear();
  itemInfoDic.clear();
  skinInfoList.clear();
  overInfoList.clear();
  dicInfos_.clear();
  BuildItemInfoList();
  BuildItemInfoDic();
  BuildRewardLists();
}

void ShopMgr::BuildItemInfoList() {
  itemInfoList.reserve(RefShop::cacheMap.size());
  for (const auto& [id, ref] : RefShop::cacheMap) itemInfoList.emplace_back(*ref);
}

void ShopMgr::BuildItemInfoDic() {
  for (const auto& [shopType, byItemType] : RefShop::shopTypeCacheMap) {
    for (const auto& [itemType, refs] : byItemType) {
      std::vector<ShopItemInfo*>& list = itemInfoDic.GetOrAdd(shopType).GetOrAdd(itemType);
      for (const RefShop* ref : refs) {
        dicInfos_.push_back(std::make_unique<ShopItemInfo>(*ref));
        list.push_back(dicInfos_.back().get());
      }
      if (!list.empty()) GiveFirstItem(list);
    }
  }
}

// The first item of each category is free. It is put on when the category's
// stored choice names no item the player owns (a fresh install, or a table
// that lost the item), so a restart keeps what the player chose to wear.
void ShopMgr::GiveFirstItem(const std::vector<ShopItemInfo*>& list) {
  ShopItemInfo* first = list.front();
  const std::string worn = GetPlayerSkinId(first->CategoryName());
  const bool chosen = std::any_of(list.begin() + 1, list.end(), [&](const ShopItemInfo* info) {
    return info->refShop.Desc == worn && info->Owned();
  });
  if (chosen) {
    first->Grant();
  } else {
    first->UnLock(false);
  }
}

void ShopMgr::BuildRewardLists() {
  for (const auto& [shopType, byItemType] : itemInfoDic) {
    for (const auto& [itemType, list] : byItemType) {
      if (list.size() < 2) {
        engine::Log::Error("shop category needs two items:" + save_key::CategoryKey(EnumName(shopType), EnumName(itemType)));
        continue;
      }
      skinInfoList.push_back(list[list.size() - 1]);
      overInfoList.push_back(list[list.size() - 2]);
    }
  }
}

std::string ShopMgr::GetPlayerSkinId(std::string_view name) const {
  return LocalSave::GetString(name, save_key::DEFAULT_SKIN_ID);
}

void ShopMgr::SetPlayerSkin(std::string_view name, std::string_view id) {
  LocalSave::SetString(name, id);
  Send::SendMsg(SendType::UseItemChange);
}

ShopItemInfo* ShopMgr::GetItemInfo(int32_t itemId) {
  for (ShopItemInfo& info : itemInfoList)
    if (info.refShop.ItemId == itemId) return &info;
  return nullptr;
}

void ShopMgr::TryUnLockItem(int32_t itemId) {
  ShopItemInfo* info = GetItemInfo(itemId);
  if (!info) {
    engine::Log::Error("iteminfo is null:" + std::to_string(itemId));
    return;
  }
  // An item already owned changes nothing: a second message must not take
  // the price again.
  if (info->Owned()) return;
  if (!info->CanUnLock()) {
    engine::Log::Error("Condition is Fail:" + std::to_string(itemId));
    return;
  }
  // The condition of a Gold item is only that the balance covers the price,
  // so the price is taken here too: a skin is never handed out for free.
  info->UnLock(true);
  info->PayPrice();
}

bool ShopMgr::IsAllUnlock() const {
  for (const ShopItemInfo* info : skinInfoList)
    if (info->itemState == ShopItemState::Lock) return false;
  return true;
}

std::optional<SkinInfo> ShopMgr::GetSkinInfo() const {
  for (ShopItemInfo* info : skinInfoList)
    if (info->itemState == ShopItemState::Lock) return SkinInfo(info);
  return std::nullopt;
}

std::optional<SkinInfo> ShopMgr::GetOverInfo() const {
  for (std::size_t i = static_cast<std::size_t>(std::max(m_overinfoindex, 0)); i < overInfoList.size(); ++i)
    if (overInfoList[i]->itemState == ShopItemState::Lock) return SkinInfo(overInfoList[i]);
  return std::nullopt;
}

void ShopMgr::NextOverInfo() {
  SetOverInfoIndex(counters::SaturatingAdd(m_overinfoindex, 1));
  if (m_overinfoindex >= static_cast<int32_t>(overInfoList.size())) SetOverInfoIndex(0);
}

void ShopMgr::SetOverInfoIndex(int32_t value) {
  m_overinfoindex = value;
  LocalSave::SetInt(OVER_INFO_INDEX_KEY, value);
}

int32_t ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID_KEY, 0); }

void ShopMgr::SetUseItemId(int32_t value) {
  LocalSave::SetInt(USE_ITEM_ID_KEY, value);
  Send::SendMsg(SendType::UseItemChange, MakePayload(value));
}

void ShopMgr::OnUnLockItem(const Payload& objs) {
  if (auto itemId = PayloadAt<int32_t>(objs, 0)) TryUnLockItem(*itemId);
}

void ShopMgr::OnTaskComplete(const Payload& objs) {
  auto taskId = PayloadAt<int32_t>(objs, 0);
  if (!taskId) return;
  for (ShopItemInfo& info : itemInfoList)
    if (info.refShop.UnLockType == UnLockType::Task && info.refShop.Param == *taskId) info.UnLock(true);
}

}  // namespace game
