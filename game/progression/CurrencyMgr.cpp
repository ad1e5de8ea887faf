/*
 * Both balances change through SetBalance, which updates the member, then the store, then sends
 * the message, so a listener already reads the new amount; Init fills the members directly and
 * stays silent.
 */
#include "game/progression/CurrencyMgr.h"

#include "game/frame/Counters.h"
#include "game/frame/Send.h"

namespace game {

void CurrencyMgr::Init() {
  m_gold = LocalSave::GetInt(GOLD, 0);
  m_demongold = LocalSave::GetInt(DEMONGOLD, 0);
}

void CurrencyMgr::SetGold(int32_t value) { SetBalance(m_gold, GOLD, SendType::GoldChange, value); }

void CurrencyMgr::SetDemonGold(int32_t value) {
  SetBalance(m_demongold, DEMONGOLD, SendType::DemonGoldChange, value);
}

// balance refers to the member itself, so old must be copied first: going from 40 to 55 sends 15
// and 55.
void CurrencyMgr::SetBalance(int32_t& balance, std::string_view key, SendType change, int32_t value) {
  const int32_t old = balance;
  balance = value;
  LocalSave::SetInt(key, value);
  Send::SendMsg(change, MakePayload(counters::Delta(old, value), value));
}

void CurrencyMgr::AddGold(ShopType type, int32_t num) {
  switch (type) {
    case ShopType::Angel:
      SetGold(counters::SaturatingAdd(Gold(), num));
      break;
    case ShopType::Demon:
      SetDemonGold(counters::SaturatingAdd(DemonGold(), num));
      break;
    default:
      break;
  }
}

void CurrencyMgr::ClearCache() {
  angelGoldCache = 0;
  demonGoldCache = 0;
}

}  // namespace game
