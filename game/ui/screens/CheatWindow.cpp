/*
 * Tunes the running character through one table: each row ties an input field and its OK button to
 * a handler, a setter on the player controller, an optional getter and a permitted range. InitCtrl
 * fills the control pointers that all later steps read, so it has to run first. OnOpen stops the
 * run and shows the current values, and InitMsg and ClearMsg walk the same rows to add and remove
 * the listeners. A press goes from its handler through RowOf to ApplyRow, which parses the text,
 * checks the range and calls the setter.
 */
#include "game/ui/screens/CheatWindow.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"

namespace game {

REGISTER_COMPONENT(CheatWindow);

namespace {

// One tuning field: where it sits, how it is written back, and how it is
// filled on opening (null: left as it was, as the fly field is).
struct TuningRow {
  const char* input;
  const char* button;
  // Members are named by pointer, so the constant table can exist before any window does; InitCtrl
  // writes through these two and the other methods read through them.
  engine::ui::InputField* CheatWindow::*field;
  engine::ui::Button* CheatWindow::*okButton;
  // InitMsg and ClearMsg both take the name from here, so a listener is removed under the name it
  // was added with.
  const char* handlerName;
  // Doubles as the key RowOf searches by, so no two rows may share a handler.
  void (CheatWindow::*handler)();
  void (PlayerMgr::*apply)(float);
  float (*current)();
  // What still plays: a walk of 100 runs past the spin wheel's trigger and
  // off the track, a drag range of 0 divides by zero.
  float min, max;
};

float WalkSpeed() { return PlayerMgr::Instance().tuning.walkSpeed; }
float MaxEul() { return PlayerMgr::Instance().tuning.maxEul; }
float MaxOffsetx() { return PlayerMgr::Instance().tuning.maxOffsetx; }
float TransSpeed() { return PlayerMgr::Instance().tuning.transSpeed; }
// Unlike the other getters this one reads the view in the scene, not the tuning values. Without a
// view it falls back to the initial speed, so the field still gets a number.
float WalkAnimSpeed() {
  const PlayerView* view = PlayerMgr::Instance().scene.playerView.Get();
  return view ? view->walkAnimSpeed : PlayerView::INITIAL_WALK_SPEED;
}
float MinMove() { return PlayerMgr::Instance().tuning.minMove; }

using W = CheatWindow;
const TuningRow ROWS[] = {
    {"Root/InputWalk", "Root/InputWalk/btnOk", &W::inputWalk, &W::btnWalk, "OnBtnSpeedClick", &W::OnBtnSpeedClick,
     &PlayerMgr::ChangeWalkSpeed, &WalkSpeed, 0.5f, 10},
    {"Root/InputFly", "Root/InputFly/btnOk", &W::inputFly, &W::btnFly, "OnBtnFlyClick", &W::OnBtnFlyClick,
     &PlayerMgr::ChangeFlySpeed, nullptr, 0.1f, 10},
    {"Root/InputRotate", "Root/InputRotate/btnOk", &W::inputEul, &W::btnEul, "OnBtnEulClick", &W::OnBtnEulClick,
     &PlayerMgr::ChangeRotate, &MaxEul, 0, 80},
    {"Root/InputRange", "Root/InputRange/btnOk", &W::inputRange, &W::btnRange, "OnBtnRangeClick",
     &W::OnBtnRangeClick, &PlayerMgr::ChangeRangeX, &MaxOffsetx, 1, 100},
    {"Root/InputCtrl", "Root/InputCtrl/btnOk", &W::inputCtrl, &W::btnCtrl, "OnBtnCtrlClick", &W::OnBtnCtrlClick,
     &PlayerMgr::ChangeCtrlSpeed, &TransSpeed, 1, 100},
    {"Root/InputWalkAnim", "Root/InputWalkAnim/btnOk", &W::inputWalkAnim, &W::btnWalkAnim, "OnBtnAnimWalkClick",
     &W::OnBtnAnimWalkClick, &PlayerMgr::ChangeWalkAnimSpeed, &WalkAnimSpeed, 0, 10},
    {"Root/InputMinMove", "Root/InputMinMove/btnOk", &W::inputMinMove, &W::btnMinMove, "OnBtnMinMoveClick",
     &W::OnBtnMinMoveClick, &PlayerMgr::ChangeMinMove, &MinMove, 0, 50},
};
constexpr const char* CLOSE_HANDLER = "OnBtnCloseClick";

// Bad text, or a number outside the field's range, leaves the value as it was
// and the panel open; the log says which field refused what.
void ApplyRow(const CheatWindow& window, const TuningRow& row) {
  const engine::ui::InputField* input = window.*row.field;
  // A control that was not found leaves a null pointer, and the press then does nothing.
  if (!input) return;
  const std::string& text = input->GetText();
  const std::optional<float> value = CheatWindow::ParseValue(text);
  // This tests whether a number was found, not its value: 0 is a valid entry for the rotate, walk
  // animation and minimum move rows.
  if (!value) {
    engine::Log::Warning(std::string("CheatWindow: ") + row.input + " is not a number: \"" + text + "\"");
    return;
  }
  // Both limits are themselves accepted. For the walk row, 0.5 to 10, the texts "0.5" and "10"
  // pass, while "10.5" is logged and never reaches the setter.
  if (*value < row.min || *value > row.max) {
    engine::Log::Warning(std::string("CheatWindow: ") + row.input + " takes " + Util::ToText(row.min) + " to " +
                         Util::ToText(row.max) + ": \"" + text + "\"");
    return;
  }
  (PlayerMgr::Instance().*row.apply)(*value);
}

// Finds the row by comparing handler addresses, so a handler needs to know neither its row's index
// nor the order of the table.
const TuningRow& RowOf(void (CheatWindow::*handler)()) {
  for (const TuningRow& row : ROWS)
    if (row.handler == handler) return row;
  // Reached only for a handler without a row. A new handler needs a row of its own, or its button
  // would change the walk speed.
  return ROWS[0];
}

}  // namespace

std::optional<float> CheatWindow::ParseValue(std::string_view text) {
  std::optional<float> value = Util::ParseFloat(text);
  // NaN has to be stopped here: it compares false with both limits, so the range check in ApplyRow
  // would let it through.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

void CheatWindow::InitCtrl() {
  for (const TuningRow& row : ROWS) {
    this->*row.field = Util::GetChildControl<engine::ui::InputField>(this, row.input);
    this->*row.okButton = Util::GetChildControl<engine::ui::Button>(this, row.button);
  }
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "btnClose");
}

void CheatWindow::OnOpen() {
  // Written directly, without a state switch: the battle screen stays and the per-step run stops.
  GameStateMgr::Instance().curState = GameState::None;
  // Values are read afresh at each opening, so text that was refused or never confirmed last time
  // is replaced by what is in force now.
  for (const TuningRow& row : ROWS)
    if (engine::ui::InputField* input = this->*row.field; input && row.current)
      input->SetText(Util::ToText(row.current()));
}

void CheatWindow::InitMsg() {
  // The lambda copies the handler pointer but holds the window by bare pointer, so ClearMsg must
  // remove the listener before the window goes.
  for (const TuningRow& row : ROWS)
    Util::AddListener(this->*row.okButton, this, row.handlerName, [this, handler = row.handler] { (this->*handler)(); });
  Util::AddListener(btnClose, this, CLOSE_HANDLER, [this] { OnBtnCloseClick(); });
}

void CheatWindow::ClearMsg() {
  for (const TuningRow& row : ROWS) Util::RemoveListener(this->*row.okButton, this, row.handlerName);
  Util::RemoveListener(btnClose, this, CLOSE_HANDLER);
}

// Each of these handlers passes its own address as the search key; a copied line must change the
// name in both places.
void CheatWindow::OnBtnSpeedClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnSpeedClick)); }
void CheatWindow::OnBtnFlyClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnFlyClick)); }
void CheatWindow::OnBtnEulClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnEulClick)); }
void CheatWindow::OnBtnRangeClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnRangeClick)); }
void CheatWindow::OnBtnCtrlClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnCtrlClick)); }
void CheatWindow::OnBtnAnimWalkClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnAnimWalkClick)); }
void CheatWindow::OnBtnMinMoveClick() { ApplyRow(*this, RowOf(&CheatWindow::OnBtnMinMoveClick)); }

void CheatWindow::OnBtnCloseClick() {
  WindowMgr::Instance().CloseWindow<CheatWindow>();
  // Written directly, like the None in OnOpen. The state becomes Battle whatever it was before the
  // panel opened.
  GameStateMgr::Instance().curState = GameState::Battle;
}

}  // namespace game
