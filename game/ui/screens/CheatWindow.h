// The tuning panel of the running character, opened from the battle screen's
// level label. It freezes the run while open and writes each movement value
// back to the player controller when its OK button is pressed.
#pragma once
#include <optional>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class CheatWindow : public BaseWindowWrapper<CheatWindow> {
 public:
  COMPONENT_TYPE();

  engine::ui::InputField* inputWalk = nullptr;      // "Root/InputWalk" -> walkSpeed
  engine::ui::Button* btnWalk = nullptr;            // "Root/InputWalk/btnOk"
  engine::ui::InputField* inputFly = nullptr;       // "Root/InputFly" -> ChangeFlySpeed
  engine::ui::Button* btnFly = nullptr;             // "Root/InputFly/btnOk"
  engine::ui::InputField* inputEul = nullptr;       // "Root/InputRotate" -> maxEul
  engine::ui::Button* btnEul = nullptr;             // "Root/InputRotate/btnOk"
  engine::ui::InputField* inputRange = nullptr;     // "Root/InputRange" -> maxOffsetx
  engine::ui::Button* btnRange = nullptr;           // "Root/InputRange/btnOk"
  engine::ui::InputField* inputCtrl = nullptr;      // "Root/InputCtrl" -> transSpeed
  engine::ui::Button* btnCtrl = nullptr;            // "Root/InputCtrl/btnOk"
  engine::ui::InputField* inputWalkAnim = nullptr;  // "Root/InputWalkAnim" -> ChangeWalkAnimSpeed
  engine::ui::Button* btnWalkAnim = nullptr;        // "Root/InputWalkAnim/btnOk"
  engine::ui::InputField* inputMinMove = nullptr;   // "Root/InputMinMove" -> minMove
  engine::ui::Button* btnMinMove = nullptr;         // "Root/InputMinMove/btnOk"
  engine::ui::Button* btnClose = nullptr;           // "btnClose"

  void InitCtrl() override;
  void OnPreOpen() override {}
  void OnOpen() override;    // freezes the run (curState None) and fills six fields
  void InitMsg() override;   // the eight click listeners
  void ClearMsg() override;  // removes exactly those

  void OnBtnSpeedClick();
  void OnBtnFlyClick();
  void OnBtnEulClick();
  void OnBtnRangeClick();
  void OnBtnCtrlClick();
  void OnBtnAnimWalkClick();
  void OnBtnMinMoveClick();
  void OnBtnCloseClick();  // closes, then curState Battle: the run goes on

  // A finite number in the "C" notation ("3.5", "-2", "1e2"); anything else,
  // including "3,5", "nan" and "1e999", is none.
  static std::optional<float> ParseValue(std::string_view text);
};

}  // namespace game
