// One grown head (the angel head with its halo, or the demon head with its
// horns): pops to a size with a small overshoot when it grows or shrinks.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class HeadView : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Vec3 originScale{1, 1, 1};  // the head's local scale at creation: its full size
  float progress = 0;                 // last value shown

  float GetSize(float value) const;  // originScale.x x clamp(value, 0, 1)
  void ChangeScale(float value);     // overshoots (1.5 growing, 0.7 shrinking) and settles, 0.25 s each
  void Reset();                      // stops its tweens, scale 0, progress 0

  // Records the rest state once: at the first activation, or earlier when
  // the character view resolves a figure that is still hidden.
  void Create();
  void Awake() override { Create(); }

 private:
  bool created_ = false;
};

}  // namespace game
