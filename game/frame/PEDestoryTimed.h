// A marker that effect templates may carry; it has no behaviour (returning an
// effect to the pool is RecycleParticle's work).
#pragma once
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class PEDestoryTimed : public engine::Component {
 public:
  COMPONENT_TYPE();
};

}  // namespace game
