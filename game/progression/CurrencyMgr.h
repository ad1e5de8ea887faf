// The two currencies, angel gold and demon gold: stored balances announced on
// every change, and the per-run caches of coins picked up on the track.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/frame/LocalSave.h"
#include "game/frame/SendType.h"
#include "game/frame/Singleton.h"
#include "game/refdata/RefEnums.h"

namespace game {

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr std::string_view GOLD = save_key::GOLD;             // store key of Gold
  static constexpr std::string_view DEMONGOLD = save_key::DEMON_GOLD;  // store key of DemonGold

  // Coins picked up since the caches were last cleared; never stored.
  int32_t angelGoldCache = 0;
  int32_t demonGoldCache = 0;

  void Init();  // reads both balances from the store (default 0); sends nothing
  void Clear() {}

  int32_t Gold() const { return m_gold; }
  // Stores the balance, then sends GoldChange [int delta, int new] (also for a delta of 0).
  void SetGold(int32_t value);
  int32_t DemonGold() const { return m_demongold; }
  // Stores the balance, then sends DemonGoldChange [int delta, int new].
  void SetDemonGold(int32_t value);

  // Angel -> Gold, Demon -> DemonGold, through the setters; Hair (or any
  // other side) changes nothing and sends nothing. num may be negative.
  void AddGold(ShopType type, int32_t num);
  void ClearCache();  // both caches to 0

 private:
  friend class Singleton<CurrencyMgr>;
  CurrencyMgr() = default;
  // Stores the balance under key, then sends change [int delta, int new].
  void SetBalance(int32_t& balance, std::string_view key, SendType change, int32_t value);

  int32_t m_gold = 0;
  int32_t m_demongold = 0;
};

}  // namespace game
