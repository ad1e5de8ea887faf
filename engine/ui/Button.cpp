/*
 * Keeps a button's pressed state and derives its tint and scale from it. SetPressed stores the
 * flag TintColor reads and swaps the transform's scale. Click needs no prior press, only
 * IsInteractable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

REGISTER_COMPONENT(Button, Field("interactable", &Button::interactable), Field("transition", &Button::transition),
                   Field("normalColor", &Button::normalColor), Field("pressedColor", &Button::pressedColor),
                   Field("disabledColor", &Button::disabledColor), Field("pressedScale", &Button::pressedScale));

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

Color Button::TintColor() const {
  if (transition != Transition::ColorTint) return Color::White();
  // Tested before pressed_, so losing interactability mid-press shows disabledColor at once.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::SetPressed(bool pressed) {
  // A repeated press must stop here, or restScale_ would take the already scaled value: 1, then
  // 0.9 at a pressedScale of 0.9.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressedScale == 1.0f) return;
  Transform* t = GetTransform();
  if (pressed) {
    restScale_ = t->LocalScale();
    t->SetLocalScale(restScale_ * pressedScale);
  } else {
    t->SetLocalScale(restScale_);
  }
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
