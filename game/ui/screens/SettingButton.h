// The button that opens the settings screen, placed in a screen's template
// (the main screen's gear). It wires its own click, so the screen holding it
// needs no code for it.
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class SettingButton : public engine::Component {
 public:
  COMPONENT_TYPE();

  void OnEnable() override;   // listens to the Button on the same object
  void OnDisable() override;  // stops listening
  void OnClick();             // opens SettingWindow
};

}  // namespace game
