// The once-in-a-lifetime rating prompt: asked when the main screen opens on
// level 3, and a yes is handed to the phone's own rating dialogue.
#pragma once
#include <string_view>

#include "game/frame/LocalSave.h"
#include "game/frame/Singleton.h"

namespace game {

class RateMgr : public Singleton<RateMgr> {
 public:
  static constexpr std::string_view RATE_KEY = save_key::RATE;  // true once the prompt was shown
  static constexpr int RATE_LEVEL = 3;                          // the level on which it is asked

  // On RATE_LEVEL with the prompt never shown: marks it shown, then opens
  // RateWindow. The mark comes first, so leaving the window by any means, or
  // the app stopping while it is open, never brings it back.
  void ShowRateWindow(int lv);
  void ShowRate();  // the phone's rating dialogue

 private:
  friend class Singleton<RateMgr>;
  RateMgr() = default;
};

}  // namespace game
