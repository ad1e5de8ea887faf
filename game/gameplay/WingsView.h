// One wing piece: its first child is the feather (or the bat membrane) that
// scales from nothing to its full size.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/ScaleChase.h"

namespace game {

class WingsView : public engine::Component {
 public:
  COMPONENT_TYPE();

  float progress = 0;                 // kept for the template; nothing reads it
  engine::Vec3 originScale{1, 1, 1};  // local scale of trWings at creation
  engine::Transform* trWings = nullptr;  // the first child, the part that is scaled

  float GetSize(float value) const;          // originScale.x x clamp(value, 0, 1)
  void ChangePart(float value, bool isSkip); // to clamp(value - 0.0001) of full size, over 1 s (at once when isSkip)
  void Reset();                              // its tweens stopped, at once to 0

  // Records the rest state once: at the first activation, or earlier when
  // the character view resolves a figure that is still hidden.
  void Create();
  void Awake() override { Create(); }

 private:
  bool created_ = false;
  ScaleChase open_{ScaleChase::Landings::Some};  // a climb sends the piece every frame
};

}  // namespace game
