// Time stamps and the current time as text; its message handler is registered
// only by Init, which start-up does not call.
#pragma once
#include <cstdint>
#include <string>

#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"

namespace game {

class TimeMgr : public Singleton<TimeMgr> {
 public:
  float curTime = 0;  // unused

  void Init();   // registers OnTimeUpdate for TimeUpdate
  void Clear();  // unregisters it
  void OnTimeUpdate(const Payload& objs);  // expects one element and ignores it

  // UTC time since 1970 in seconds (bflag) or milliseconds, rounded half to even.
  static int64_t GetTimeStamp(bool bflag);
  // The current local date and time, "en-US" general form ("12/23/2026 2:05:09 AM");
  // minutes and seconds of a countdown are ToolMgr::GetTimeDesc.
  static std::string GetDateTimeDesc();
};

}  // namespace game
