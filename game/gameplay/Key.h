// A chest key on the track. Nothing resets it between attempts except an
// explicit Reset, so a key taken in a failed attempt stays taken on a retry.
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class Key : public engine::Component {
 public:
  COMPONENT_TYPE();

  bool isComplete = false;

  void Reset();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
