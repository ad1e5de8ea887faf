// Turns its object at a constant rate: decorations. Only the picture shows the
// turn, so while nothing draws the scene it waits and then turns by the time
// that passed, in one step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class RotateProxy : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Vec3 dir{0, 0, 0};  // degrees per second about the local x, y and z axes

  void Update() override;

 private:
  float heldTime_ = 0;  // seconds of turn not yet applied
};

}  // namespace game
