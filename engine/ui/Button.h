// A pressable element: a press and a release over it is a click, which calls
// its onClick listeners when it and every canvas group above it are interactable.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class Transition { None, ColorTint };
ENGINE_UI_ENUM_JSON(Transition, "None", "ColorTint")

class Button : public Component {
 public:
  COMPONENT_TYPE();

  bool interactable = true;
  // With ColorTint the element's image is drawn multiplied by the colour of the button's state.
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // While pressed the element is drawn at this share of its own scale, and back
  // on release (or when it is disabled mid-press); 1 leaves the scale alone.
  float pressedScale = 1.0f;

  UiEvent<> onClick;

  bool IsInteractable() const;  // own flag, active and enabled, and the canvas groups above
  bool IsPressed() const { return pressed_; }
  Color TintColor() const;       // white without a tint

  // The event system calls these; Click may be called by code as a tap would.
  void SetPressed(bool pressed);
  void Click();

  void OnDisable() override { SetPressed(false); }

 private:
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};  // the scale before the press, put back on release
};

}  // namespace engine::ui
