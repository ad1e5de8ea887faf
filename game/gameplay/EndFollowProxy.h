// Keeps the level-end scenery ("EndView" with its gate) at a fixed height and
// distance ahead of the character while the level runs; its x never changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/SceneTarget.h"

namespace game {

class EndFollowProxy : public engine::Component {
 public:
  COMPONENT_TYPE();

  SceneTarget target;              // named in the scene ("Player")
  engine::Vec3 offsetYZ{0, 0, 0};  // own position minus target at creation, x forced to 0
  bool isFollow = false;           // set by the run

  void Awake() override;
  void Update() override;
};

}  // namespace game
