#include "game/progression/LevelRewardMgr.h"

#include <string>

#include "game/frame/Counters.h"
#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/RunLinks.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefEnums.h"

namespace game {

namespace {

// The chance, in percent, that the n-th chest of a cycle gives the skin when
// no chest has given it yet. The ninth always does, so a full room never ends
// without the skin while one is left to give.
struct SkinChance {
  int32_t lastChest;  // applies up to this chest count, inclusive
  int32_t percent;
};
constexpr SkinChance SKIN_CHANCES[] = {{3, 0}, {6, 5}, {8, 50}};
constexpr int32_t SKIN_CHANCE_AFTER = 100;

int32_t SkinPercent(int32_t openCount) {
  for (const SkinChance& chance : SKIN_CHANCES)
    if (openCount <= chance.lastChest) return chance.percent;
  return SKIN_CHANCE_AFTER;
}

// A draw r in 0..99 hits when r < percent (r <= 4 is 5 %, r <= 49 is 50 %).
bool DrawPercent(int32_t percent) {
  if (percent <= 0) return false;
  if (percent >= 100) return true;
  return ToolMgr::Range(0, 100) < percent;
}

}  // namespace

void LevelRewardMgr::Init() {
  m_rewardProgress = LocalSave::GetInt(save_key::REWARD_PROGRESS, 0);
  m_keycount = LocalSave::GetInt(save_key::KEY_COUNT, 0);
  m_isFirstOpenChest = LocalSave::GetInt(save_key::IS_FIRST_OPEN_CHEST, save_key::DEFAULT_IS_FIRST_OPEN_CHEST) == 1;
  InitMsg();
}

void LevelRewardMgr::Clear() { ClearMsg(); }

namespace {
// The messages this manager handles, each with its handler.
constexpr MsgListener<LevelRewardMgr> LISTENERS[] = {
    {SendType::LevelComplete, &LevelRewardMgr::OnLevelComplete},
    {SendType::TryOpenChest, &LevelRewardMgr::OnTryOpenChest},
    {SendType::AddChestKey, &LevelRewardMgr::OnAddChestKey},
    {SendType::ClearProgress, &LevelRewardMgr::OnClearProgress},
};
}  // namespace

void LevelRewardMgr::InitMsg() {
  RegisterMsgs<LevelRewardMgr>(this, LISTENERS);
}

void LevelRewardMgr::ClearMsg() {
  UnregisterMsgs<LevelRewardMgr>(this, LISTENERS);
}

void LevelRewardMgr::SetKeyCount(int32_t value) {
  m_keycount = value;
  LocalSave::SetInt(save_key::KEY_COUNT, value);
}

void LevelRewardMgr::SetRewardProgress(int32_t value) {
  if (value > SHOW_CHEST_NUM) value = SHOW_CHEST_NUM;
  m_rewardProgress = value;
  LocalSave::SetInt(save_key::REWARD_PROGRESS, value);
}

void LevelRewardMgr::AddKeyCount(const engine::Vec3& position) {
  if (m_keycount >= DEFAULT_KEY_COUNT) return;
  SetKeyCount(m_keycount + 1);
  RunLinks::AddKey(m_keycount, position);
}

int32_t LevelRewardMgr::GetChestGold() const { return ToolMgr::Range(MINI_CHEST_GOLD, MAX_CHEST_GOLD); }

void LevelRewardMgr::TryOpenChest(int32_t id, int32_t /*goldNum*/, engine::ui::RectTransform* /*rt*/) {
  if (m_keycount <= 0) return;
  SetKeyCount(m_keycount - 1);
  ++m_openChstCount;
  if (IsGetSkin()) {
    GiveSkin(id);
  } else {
    Send::SendMsg(SendType::OpenChest, MakePayload(id, m_keycount, LevelRewardType::Gold));
  }
  if (m_keycount <= 0) Send::SendMsg(SendType::ShowChestClose);
}

bool LevelRewardMgr::IsGetSkin() {
  if (ShopMgr::Instance().IsAllUnlock() || m_hasRewardSkin) return false;
  // The skin can only be what was chosen at the won level; without one the
  // chest gives gold, whatever the draw says.
  if (m_curSkinInfo.IsEmpty()) return false;
  if (!DrawPercent(SkinPercent(m_openChstCount))) return false;
  m_hasRewardSkin = true;
  return true;
}

void LevelRewardMgr::GiveSkin(int32_t id) {
  m_hasRewardSkin = true;
  Send::SendMsg(SendType::TryUnlockSkin, MakePayload(m_curSkinInfo));
  Send::SendMsg(SendType::OpenChest, MakePayload(id, m_keycount, LevelRewardType::Skin));
  PutOnSkin();
}

void LevelRewardMgr::PutOnSkin() {
  const RefShop& ref = *m_curSkinInfo.CurRefShop;
  ShopMgr::Instance().SetPlayerSkin(save_key::CategoryKey(EnumName(ref.ShopType), EnumName(ref.ShopItemType)),
                                    ref.Desc);
}

void LevelRewardMgr::StartRewardCycle() {
  m_curSkinInfo = ShopMgr::Instance().GetSkinInfo().value_or(SkinInfo{});
  m_hasRewardSkin = false;
  m_openChstCount = 0;
  SetRewardProgress(counters::SaturatingAdd(m_rewardProgress, PROGRESS_PER_LEVEL));
}

void LevelRewardMgr::OnLevelComplete(const Payload&) { StartRewardCycle(); }

void LevelRewardMgr::OnTryOpenChest(const Payload& objs) {
  auto id = PayloadAt<int32_t>(objs, 0);
  auto goldNum = PayloadAt<int32_t>(objs, 1);
  auto rt = PayloadAt<engine::ui::RectTransform*>(objs, 2);
  if (!id || !goldNum) return;
  TryOpenChest(*id, *goldNum, rt.value_or(nullptr));
}

void LevelRewardMgr::OnAddChestKey(const Payload&) {
  SetKeyCount(DEFAULT_KEY_COUNT);
  Send::SendMsg(SendType::NewChestKey);
}

void LevelRewardMgr::OnClearProgress(const Payload&) { SetRewardProgress(0); }

}  // namespace game
