// The daily sign-in: a week of seven rewards from "refdata/sign", one claimed
// per local calendar day. A missed day does not reset the week; after day 7 it
// starts again at day 1. The clock set back never pays a day twice (a claim
// needs a day later than the last claim) and set forward pays one day per visit.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/frame/Singleton.h"
#include "game/refdata/RefSign.h"

namespace game {

class SignMgr : public Singleton<SignMgr> {
 public:
  static constexpr std::string_view WEEK_DAY = "SignWeekDay";      // days claimed in the current week, 0 to 7
  static constexpr std::string_view LAST_DATE = "SignLastDate";    // YYYYMMDD of the last claim, 0 before any
  static constexpr std::string_view LAST_VISIT = "SignLastVisit";  // YYYYMMDD the window last opened by itself
  static constexpr int32_t DAYS_PER_WEEK = 7;
  static constexpr int32_t AD_MULTIPLE = 2;  // a rewarded ad doubles the day's reward

  void Init();  // a new visit: nothing claimed in it yet
  void Clear() {}

  // Today's reward can be claimed: today is later than the last claim, and
  // nothing was claimed in this visit.
  bool CanSign() const;
  // The week as the screen shows it: days marked claimed (0 to 7). A finished
  // week reads 0 once a new day can be claimed.
  int32_t ShownClaimed() const;
  // The day (1 to 7) that the next claim pays: today's when CanSign, else tomorrow's.
  int32_t NextDay() const;
  const RefSign* NextRef() const;  // that day's record; null (and logged) when the table lacks it
  int32_t SignedDays() const;      // every day claimed, ever: the sign-in tasks' progress

  // Pays the next day's reward times multiple when CanSign and today is still
  // forDay (an ad finishing after midnight pays nothing); false otherwise. The
  // day is stored as claimed before anything is paid.
  bool Sign(int32_t multiple, int32_t forDay);
  // The first visit of a day with a reward to claim: true once, and remembered.
  bool TakeFirstVisit();

 private:
  friend class Singleton<SignMgr>;
  SignMgr() = default;

  bool signedThisVisit_ = false;
};

}  // namespace game
