// The demon weapon in the right hand: its shaft grows over the first half of
// the range; past it, its sub-parts (blades, spikes) scale in.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class DemonWeaponView : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Vec3 originScale{1, 1, 1};
  float progress = 0;
  std::vector<engine::Transform*> partList;  // direct children, in child order

  float GetSize(float value) const;  // originScale.x x clamp(value, 0, 1)
  void ChangeScale(float value);
  void SetPartScale(float scale);    // every part to this absolute scale over 0.5 s; 0 at once
  void Reset();                      // stops its tweens, scale 0, progress 0, parts 0

  // Records the rest state once: at the first activation, or earlier when
  // the character view resolves a figure that is still hidden.
  void Create();
  void Awake() override { Create(); }

 private:
  bool created_ = false;
};

}  // namespace game
