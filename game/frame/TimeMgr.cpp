/*
 * Reads the system clock afresh on each call and turns it into numeric stamps or display text,
 * keeping nothing between calls. Init and Clear hand the same listener table to the bus, so an
 * entry added there is both registered and removed.
 */
#include "game/frame/TimeMgr.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<TimeMgr> LISTENERS[] = {
    {SendType::TimeUpdate, &TimeMgr::OnTimeUpdate},
};
}  // namespace

void TimeMgr::Init() { RegisterMsgs<TimeMgr>(this, LISTENERS); }

void TimeMgr::Clear() { UnregisterMsgs<TimeMgr>(this, LISTENERS); }

void TimeMgr::OnTimeUpdate(const Payload& objs) {
  if (objs.empty()) payload_detail::LogMissing(0, 0);
}

int64_t TimeMgr::GetTimeStamp(bool bflag) {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  double units = bflag ? std::chrono::duration<double>(since).count()
                       : std::chrono::duration<double, std::milli>(since).count();
  // Rounds instead of truncating: 10.7 s gives 11, so a stamp can lie up to half a unit ahead of
  // the clock.
  return static_cast<int64_t>(std::nearbyint(units));  // the default rounding mode: half to even
}

std::string TimeMgr::GetDateTimeDesc() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  auto two = [](int v) { return (v < 10 ? "0" : "") + Util::ToText(v); };
  return Util::ToText(local.tm_mon + 1) + "/" + Util::ToText(local.tm_mday) + "/" + Util::ToText(local.tm_year + 1900) +
         " " + Util::ToText(hour12) + ":" + two(local.tm_min) + ":" + two(local.tm_sec) +
         (local.tm_hour < 12 ? " AM" : " PM");
}

}  // namespace game
