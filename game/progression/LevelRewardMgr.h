// The progression that runs across levels beside the currencies: the reward
// bar (a quarter per won level, a skin offer when full), the keys picked up on
// the track (at most three) and the chest room's rule of gold or skin.
#pragma once
#include <cstdint>

#include "game/frame/SendType.h"

#include "engine/core/Math.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"
#include "game/progression/LevelRewardType.h"
#include "game/progression/SkinInfo.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class LevelRewardMgr : public Singleton<LevelRewardMgr> {
 public:
  static constexpr int32_t MINI_CHEST_GOLD = 8;     // smallest gold of a chest
  static constexpr int32_t MAX_CHEST_GOLD = 45;     // exclusive upper bound of a chest's gold
  static constexpr int32_t SHOW_CHEST_NUM = 100;    // reward progress at which the skin offer is made
  static constexpr int32_t DEFAULT_KEY_COUNT = 3;   // most keys held; what the key advertisement refills to
  static constexpr int32_t CHEST_COUNT = 9;         // chests in the chest room
  static constexpr int32_t PROGRESS_PER_LEVEL = 25; // reward progress of one won level

  void Init();      // reads RewardProgress and KeyCount from the store, then InitMsg
  void Clear();     // ClearMsg
  void InitMsg();   // LevelComplete, TryOpenChest, AddChestKey, ClearProgress
  void ClearMsg();

  int32_t KeyCount() const { return m_keycount; }
  void SetKeyCount(int32_t value);  // stored under "KeyCount"; no range check
  int32_t RewardProgress() const { return m_rewardProgress; }
  void SetRewardProgress(int32_t value);  // above 100 becomes 100; stored under "REWARD_PROGRESS"
  int32_t OpenChestCount() const { return m_openChstCount; }  // chests opened since the last won level
  bool HasRewardSkin() const { return m_hasRewardSkin; }       // a chest gave the skin this cycle
  const SkinInfo& CurSkinInfo() const { return m_curSkinInfo; }  // the chest skin of this cycle, may be empty
  bool IsFirstOpenChest() const { return m_isFirstOpenChest; }  // "IS_FIRST_OPEN_CHEST", read only

  // A key picked up at a world position: one more key up to three, flown to
  // the battle screen's slot; with three held nothing happens.
  void AddKeyCount(const engine::Vec3& position);
  bool IsKeyEnough() const { return m_keycount > 0; }
  bool IsOpenAllChest() const { return m_openChstCount > CHEST_COUNT - 1; }
  int32_t GetChestGold() const;  // uniform in MINI_CHEST_GOLD .. MAX_CHEST_GOLD - 1
  float GetRewardFill() const { return static_cast<float>(m_rewardProgress) / 100.0f; }

  // Spends a key on chest id and decides its reward (OpenChest, maybe
  // TryUnlockSkin before it and ShowChestClose after it). goldNum and rt ride
  // along for the chest room; the chest pays its own gold.
  void TryOpenChest(int32_t id, int32_t goldNum, engine::ui::RectTransform* rt);
  // The skin rule for the OpenChestCount-th chest of the cycle; a true answer
  // marks the cycle's skin as given.
  bool IsGetSkin();

  // Message handlers.
  void OnLevelComplete(const Payload& objs);  // a new reward cycle
  void OnTryOpenChest(const Payload& objs);   // [int id, int goldNum, RectTransform* rt]
  void OnAddChestKey(const Payload& objs);    // keys back to three, then NewChestKey
  void OnClearProgress(const Payload& objs);  // the bar back to 0

 private:
  friend class Singleton<LevelRewardMgr>;
  LevelRewardMgr() = default;

  void StartRewardCycle();
  void GiveSkin(int32_t id);
  void PutOnSkin();

  int32_t m_keycount = 0;
  int32_t m_rewardProgress = 0;
  int32_t m_openChstCount = 0;
  bool m_hasRewardSkin = false;
  bool m_isFirstOpenChest = true;
  SkinInfo m_curSkinInfo;
};

}  // namespace game
