#include "game/progression/RateMgr.h"

#include "engine/sdk/Services.h"
#include "game/frame/RunLinks.h"

namespace game {

namespace {
// The phone layer's class that shows the store's rating dialogue.
constexpr std::string_view RATE_COMPONENT = "com.game.native.RateComponent";
constexpr std::string_view RATE_METHOD = "ShowRate";
}  // namespace

void RateMgr::ShowRateWindow(int lv) {
  if (lv != RATE_LEVEL || LocalSave::GetBool(RATE_KEY, false)) return;
  LocalSave::SetBool(RATE_KEY, true);
  RunLinks::OpenRateWindow();
}

void RateMgr::ShowRate() { engine::sdk::Services::Native().CallStatic(RATE_COMPONENT, RATE_METHOD); }

}  // namespace game
