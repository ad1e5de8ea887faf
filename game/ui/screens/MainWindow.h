// The home screen between levels (the Main state): level progress row, the two
// coin counters, the start, shop and free-coin buttons and the side hint.
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  COMPONENT_TYPE();

  engine::ui::Button* btnStart = nullptr;

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnBtnStartClick();  // starts the level
};

}  // namespace game
