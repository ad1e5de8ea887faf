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
  if (state.paused || GameStateMgr::Instance().curState != GameState::Battle) return false;
  state.paused = true;
  state.timeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0);
  WindowMgr::Instance().OpenWindow<PauseWindow>();
  return true;
}

bool PauseWindow::IsPaused() { return State().paused; }

void PauseWindow::ListenForLostFocus() {
  engine::sdk::AppLifecycle::AddFocusListener([](bool focused) {
    if (!focused) PauseRun();
  });
  engine::sdk::AppLifecycle::AddPauseListener([](bool paused) {
    if (paused) PauseRun();
  });
}

void PauseWindow::InitCtrl() {
  if (engine::Transform* panel = GetGameObject()->GetTransform()->Find("Root/Panel")) goPanel = panel->GetGameObject();
  txtCount = Util::GetChildControl<engine::ui::Text>(this, "Root/txtCount");
  btnResume = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnResume");
  btnRestart = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnRestart");
  btnSetting = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnSetting");
  btnHome = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnHome");
}

void PauseWindow::OnPreOpen() {
  counting_ = false;
  if (goPanel) goPanel->SetActive(true);
  if (txtCount) txtCount->GetGameObject()->SetActive(false);
}

void PauseWindow::InitMsg() {
  if (btnResume) btnResume->onClick.AddListener(this, "OnBtnResumeClick", [this] { OnBtnResumeClick(); });
  if (btnRestart) btnRestart->onClick.AddListener(this, "OnBtnRestartClick", [this] { OnBtnRestartClick(); });
  if (btnSetting) btnSetting->onClick.AddListener(this, "OnBtnSettingClick", [this] { OnBtnSettingClick(); });
  if (btnHome) btnHome->onClick.AddListener(this, "OnBtnHomeClick", [this] { OnBtnHomeClick(); });
}

void PauseWindow::ClearMsg() {
  if (btnResume) btnResume->onClick.RemoveListener(this, "OnBtnResumeClick");
  if (btnRestart) btnRestart->onClick.RemoveListener(this, "OnBtnRestartClick");
  if (btnSetting) btnSetting->onClick.RemoveListener(this, "OnBtnSettingClick");
  if (btnHome) btnHome->onClick.RemoveListener(this, "OnBtnHomeClick");
}

void PauseWindow::OnBtnResumeClick() {
  if (counting_) return;
  counting_ = true;
  if (goPanel) goPanel->SetActive(false);
  StartCoroutine(CountDown(), "CountDown");
}

engine::Routine PauseWindow::CountDown() {
  if (txtCount) txtCount->GetGameObject()->SetActive(true);
  for (int n = COUNT_FROM; n > 0; --n) {
    if (txtCount) txtCount->SetText(Util::ToText(n));
    co_await engine::WaitForSecondsRealtime(COUNT_STEP);
  }
  LeavePause();
}

void PauseWindow::OnBtnRestartClick() {
  if (counting_) return;
  LeavePause();
  LevelMgr::Instance().Reset();
  PlayerMgr::Instance().Reset();
  GameStateMgr::Instance().SwitchState(GameState::Battle);
}

void PauseWindow::OnBtnSettingClick() {
  if (!counting_) WindowMgr::Instance().OpenWindow<SettingWindow>();
}

void PauseWindow::OnBtnHomeClick() {
  if (counting_) return;
  LeavePause();
  LevelMgr::Instance().Reset();
  PlayerMgr::Instance().Reset();
  GameStateMgr::Instance().SwitchState(GameState::Main);
}

void PauseWindow::LeavePause() {
  PauseState& state = State();
  if (state.paused) engine::Time::SetTimeScale(state.timeScale);
  state.paused = false;
  counting_ = false;
  WindowMgr::Instance().CloseWindow<PauseWindow>();
  WindowMgr::Instance().CloseWindow<SettingWindow>();
}

}  // namespace game
