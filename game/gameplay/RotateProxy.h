// Turns its object at a constant rate: decorations. Only the picture shows the
// turn, so while nothing draws the scene it is not called at all and then
// turns by the time that passed, in one step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class RotateProxy : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Vec3 dir{0, 0, 0};  // degrees per second about the local x, y and z axes

  RotateProxy() { SetPictureOnly(true); }
  void OnEnable() override;
  void Update() override;  // only while the scene is drawn

 private:
  float turnedAt_ = 0;  // the game time of the last turn (or of the enabling)
};

}  // namespace game
