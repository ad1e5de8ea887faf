// A side gate: running through it picks the level type. It sends on every
// contact; its listeners act on the first message of an attempt only.
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/TargetPlayerType.h"

namespace game {

class Door : public engine::Component {
 public:
  COMPONENT_TYPE();

  TargetPlayerType DoorType = TargetPlayerType::Angel;  // template: the level type this gate picks

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
