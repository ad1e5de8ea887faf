// Fades and gates a whole subtree: its alpha multiplies every element below,
// and it can make them ignore presses or stop catching them at all.
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  COMPONENT_TYPE();

  float alpha = 1;
  bool interactable = true;        // false: buttons and input fields below do not react
  bool blocksRaycasts = true;      // false: elements below are not hit (presses fall through)
  bool ignoreParentGroups = false; // groups above this one do not apply below it

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }

  // What applies to an object from all the enabled groups on it and above it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject* object);
};

}  // namespace engine::ui
