// The small rating question: yes hands over to the phone's rating dialogue,
// no just closes. Asked once in the game's life (RateMgr decides when).
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class RateWindow : public BaseWindowWrapper<RateWindow> {
 public:
  COMPONENT_TYPE();

  engine::ui::Button* btnYes = nullptr;  // "Root/BG/btnYes"
  engine::ui::Button* btnNo = nullptr;   // "Root/BG/btnNo"

  void InitCtrl() override;  // finds the two buttons
  void InitMsg() override;   // their click listeners, every opening
  void ClearMsg() override;  // removed, every closing

  void OnBtnYesClick();  // RateMgr.ShowRate, then close
  void OnBtnNoClick();   // close
};

}  // namespace game
