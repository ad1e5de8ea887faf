// A barrier on the track: touching it undoes the whole transformation, on
// every contact.
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class Obstacle : public engine::Component {
 public:
  COMPONENT_TYPE();

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
