#include "game/ui/screens/LoadingWindow.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<LoadingWindow> LISTENERS[] = {
    {SendType::LoadingProgress, &LoadingWindow::OnLoadingProgress},
};
}  // namespace

REGISTER_COMPONENT(LoadingWindow);

void LoadingWindow::InitCtrl() { imgFill = Util::GetChildControl<engine::ui::Image>(this, "Root/Bar/imgFill"); }

void LoadingWindow::OnPreOpen() {
  if (imgFill) imgFill->fillAmount = 0;
}

void LoadingWindow::InitMsg() {
  RegisterMsgs<LoadingWindow>(this, LISTENERS);
}

void LoadingWindow::ClearMsg() {
  UnregisterMsgs<LoadingWindow>(this, LISTENERS);
}

void LoadingWindow::Update() {
  if (!imgFill) return;
  const float step = FILL_SPEED * engine::Time::UnscaledDeltaTime();
  // With two tables in and the bar at 0.25, a 0.02 s frame adds 0.08 and gives 0.33; later frames
  // stop at 0.5. Unscaled time keeps the bar moving even when game time is paused.
  imgFill->fillAmount = std::min(LoadedFraction(), imgFill->fillAmount + step);
}

float LoadingWindow::LoadedFraction() {
  // The tables load one after another; each that holds records counts as in.
  const bool loaded[] = {!RefSign::cacheMap.empty(), !RefShop::cacheMap.empty(), !RefTask::cacheMap.empty(),
                         !RefSpin::cacheMap.empty()};
  // The cast avoids integer division: three tables in give 0.75, not 0.
  return static_cast<float>(std::count(std::begin(loaded), std::end(loaded), true)) / std::size(loaded);
}

}  // namespace game
