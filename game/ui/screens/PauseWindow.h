// The pause screen over a frozen run: resume (after a 3-2-1 count), restart
// the level, the settings, home. The battle screen's pause button and the
// window losing the focus or going to the background open it. While it is up
// the game's time stands still, so the run's physics, tweens, timed routines
// and the rewards of advertisements wait; the screen itself runs on real time.
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/GameState.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
 public:
  COMPONENT_TYPE();

  static constexpr int COUNT_FROM = 3;        // the resume count: 3, 2, 1
  static constexpr float COUNT_STEP = 0.6f;   // real seconds per number

  engine::GameObject* goPanel = nullptr;     // "Root/Panel"
  engine::ui::Text* txtCount = nullptr;      // "Root/txtCount"
  engine::ui::Button* btnResume = nullptr;   // "Root/Panel/btnResume"
  engine::ui::Button* btnRestart = nullptr;  // "Root/Panel/btnRestart"
  engine::ui::Button* btnSetting = nullptr;  // "Root/Panel/btnSetting"
  engine::ui::Button* btnHome = nullptr;     // "Root/Panel/btnHome"

  // Pauses a run in progress and opens the screen; anywhere else, or already
  // paused, does nothing. True when it paused.
  static bool PauseRun();
  static bool IsPaused();
  // Listens for the window losing the focus and the app going to the
  // background (both pause the run); called once at start-up.
  static void ListenForLostFocus();

  void InitCtrl() override;
  void OnPreOpen() override;  // the card shown, the count hidden
  void InitMsg() override;
  void ClearMsg() override;

  void OnBtnResumeClick();   // the count, then the run goes on where it stood
  void OnBtnRestartClick();  // the same level from its start
  void OnBtnSettingClick();  // the settings screen over this one
  void OnBtnHomeClick();     // back to the main screen; the level waits there from its start

 private:
  engine::Routine CountDown();
  void LeavePause();  // time runs again, the screen closes
  void LeaveRun(GameState next);  // out of the paused run: the level reset, then next
  bool counting_ = false;
};

}  // namespace game
