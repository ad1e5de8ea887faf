/*
 * Freezes a run by setting the time scale to 0 and gives it back through resume, restart or home.
 * PauseRun saves the old scale and opens the window; each way out ends in LeavePause, which
 * restores the scale and closes the screen. The paused flag and saved scale are shared by the
 * static and member methods, while counting_ belongs to the window and blocks the buttons during
 * the resume count.
 */
#include "game/ui/screens/PauseWindow.h"

#include "engine/sdk/AppLifecycle.h"
#include "engine/time/Time.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/screens/SettingWindow.h"

namespace game {

REGISTER_COMPONENT(PauseWindow);

namespace {

// Kept outside the window, so that PauseRun and IsPaused can be called without an instance of it.
struct PauseState {
  bool paused = false;
  float timeScale = 1;  // what the game ran at before the pause
};

PauseState& State() {
  static PauseState state;
  return state;
}

}  // namespace

bool PauseWindow::PauseRun() {
  PauseState& state = State();
  // A second pause must stop here: it would save the frozen scale 0 as the one to return to, and
  // resuming would leave the game standing. Losing the focus and going to the background may both
  // call this for one event.
  if (state.paused || GameStateMgr::Instance().curState != GameState::Battle) return false;
  state.paused = true;
  state.timeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0);
  WindowMgr::Instance().OpenWindow<PauseWindow>();
  return true;
}

bool PauseWindow::IsPaused() { return State().paused; }

void PauseWindow::ListenForLostFocus() {
  // Only the loss of focus is acted on; getting it back does not resume the run, which waits for
  // the player.
  engine::sdk::AppLifecycle::AddFocusListener([](bool focused) {
    if (!focused) PauseRun();
  });
  engine::sdk::AppLifecycle::AddPauseListener([](bool paused) {
    if (paused) PauseRun();
  });
}

void PauseWindow::InitCtrl() {
  goPanel = Util::GetChildObject(this, "Root/Panel");
  txtCount = Util::GetChildControl<engine::ui::Text>(this, "Root/txtCount");
  btnResume = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnResume");
  btnRestart = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnRestart");
  btnSetting = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnSetting");
  btnHome = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnHome");
}

void PauseWindow::OnPreOpen() {
  counting_ = false;
  // The last resume hid the panel and showed the count, so both are put back for this opening.
  Util::SetActive(goPanel, true);
  Util::SetActive(txtCount, false);
}

void PauseWindow::InitMsg() {
  Util::AddListener(btnResume, this, "OnBtnResumeClick", [this] { OnBtnResumeClick(); });
  Util::AddListener(btnRestart, this, "OnBtnRestartClick", [this] { OnBtnRestartClick(); });
  Util::AddListener(btnSetting, this, "OnBtnSettingClick", [this] { OnBtnSettingClick(); });
  Util::AddListener(btnHome, this, "OnBtnHomeClick", [this] { OnBtnHomeClick(); });
}

void PauseWindow::ClearMsg() {
  Util::RemoveListener(btnResume, this, "OnBtnResumeClick");
  Util::RemoveListener(btnRestart, this, "OnBtnRestartClick");
  Util::RemoveListener(btnSetting, this, "OnBtnSettingClick");
  Util::RemoveListener(btnHome, this, "OnBtnHomeClick");
}

void PauseWindow::OnBtnResumeClick() {
  // A second tap would start a second count beside the first.
  if (counting_) return;
  counting_ = true;
  Util::SetActive(goPanel, false);
  StartCoroutine(CountDown(), "CountDown");
}

engine::Routine PauseWindow::CountDown() {
  Util::SetActive(txtCount, true);
  for (int n = COUNT_FROM; n > 0; --n) {
    if (txtCount) txtCount->SetText(Util::ToText(n));
    // Must wait in real time: the time scale is still 0, so a scaled wait would not end. Three
    // numbers at 0.6 seconds make 1.8 seconds.
    co_await engine::WaitForSecondsRealtime(COUNT_STEP);
  }
  LeavePause();
}

void PauseWindow::OnBtnRestartClick() { LeaveRun(GameState::Battle); }

void PauseWindow::OnBtnSettingClick() {
  if (!counting_) WindowMgr::Instance().OpenWindow<SettingWindow>();
}

void PauseWindow::OnBtnHomeClick() { LeaveRun(GameState::Main); }

// The level back at its start, then the state that runs it again or waits for it.
void PauseWindow::LeaveRun(GameState next) {
  if (counting_) return;
  // Comes first so that the resets and the next state run with the time scale restored and the
  // pause flag cleared.
  LeavePause();
  LevelMgr::Instance().Reset();
  PlayerMgr::Instance().Reset();
  GameStateMgr::Instance().SwitchState(next);
}

void PauseWindow::LeavePause() {
  PauseState& state = State();
  // Without a pause there is no saved scale to return to, so the current one is left alone.
  if (state.paused) engine::Time::SetTimeScale(state.timeScale);
  state.paused = false;
  counting_ = false;
  WindowMgr::Instance().CloseWindow<PauseWindow>();
  // The settings may have been opened over this screen and must not stay up once the run goes on.
  WindowMgr::Instance().CloseWindow<SettingWindow>();
}

}  // namespace game
