/*
 * Decides whether a day's sign-in reward may be claimed, pays it and records the claim. CanSign
 * combines the stored date of the last claim with a flag held only for the current visit, and the
 * other methods build on it. WEEK_DAY holds the days claimed so far, from which NextDay picks the
 * record that Sign pays. Sign then passes the raised lifetime count to TaskMgr, which stores it.
 */
#include "game/progression/SignMgr.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Calendar.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/Counters.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/TaskMgr.h"

namespace game {

namespace {

int32_t WeekDay() { return LocalSave::GetInt(SignMgr::WEEK_DAY, 0); }

// The side whose gold a sign-in reward pays; false for a kind it cannot pay.
bool RewardSide(RewardType type, ShopType& side) {
  switch (type) {
    case RewardType::Coin:
    case RewardType::AngelCoin: side = ShopType::Angel; return true;
    case RewardType::DemonCoin: side = ShopType::Demon; return true;
    default: return false;
  }
}

}  // namespace

void SignMgr::Init() { signedThisVisit_ = false; }

bool SignMgr::CanSign() const {
  return !signedThisVisit_ && engine::Calendar::Today() > LocalSave::GetInt(LAST_DATE, 0);
}

int32_t SignMgr::ShownClaimed() const {
  const int32_t claimed = WeekDay();
  // A stored 7 reads as 0 while a claim is open, but stays 7 for the rest of the day that
  // completed the week.
  return claimed >= DAYS_PER_WEEK && CanSign() ? 0 : claimed;
}

int32_t SignMgr::NextDay() const {
  const int32_t claimed = WeekDay();
  // 3 gives 4; 7 or an out-of-range stored value gives 1.
  return claimed >= 0 && claimed < DAYS_PER_WEEK ? claimed + 1 : 1;
}

const RefSign* SignMgr::NextRef() const { return RefSign::GetRef(NextDay()); }

int32_t SignMgr::SignedDays() const { return LocalSave::GetInt(TaskType::SignInDay, 0); }

bool SignMgr::Sign(int32_t multiple, int32_t forDay) {
  if (!CanSign() || engine::Calendar::Today() != forDay) return false;
  const RefSign* ref = NextRef();
  ShopType side = ShopType::Angel;
  if (!ref || !RewardSide(ref->RewardType, side)) {
    engine::Log::Error("sign reward is not gold:" + std::to_string(NextDay()));
    return false;
  }
  // Taken before WEEK_DAY is stored, since NextDay reads that value and would already answer with
  // the following day.
  const int32_t day = NextDay();
  // Claimed first: whatever the payment sets off cannot claim again.
  signedThisVisit_ = true;
  LocalSave::SetInt(LAST_DATE, forDay);
  LocalSave::SetInt(WEEK_DAY, day);
  // Multiplied in 64 bits, as the product of two int32 values may not fit in 32.
  CurrencyMgr::Instance().AddGold(side, counters::Saturate(static_cast<int64_t>(ref->RewardNum) * multiple));
  const int32_t days = counters::SaturatingAdd(SignedDays(), 1);
  TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, days);
  Send::SendMsg(SendType::SignDayChange, MakePayload(days));
  return true;
}

bool SignMgr::TakeFirstVisit() {
  const int32_t today = engine::Calendar::Today();
  // CanSign comes first, so a visit with nothing to claim is not remembered.
  if (!CanSign() || LocalSave::GetInt(LAST_VISIT, 0) == today) return false;
  LocalSave::SetInt(LAST_VISIT, today);
  return true;
}

}  // namespace game
