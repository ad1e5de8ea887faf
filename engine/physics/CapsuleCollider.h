// A capsule collider along one local axis: height is the full length from
// cap to cap, never less than the diameter.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  COMPONENT_TYPE();
  static constexpr int X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2;

  float radius = 0.5f;
  float height = 2.0f;
  int direction = Y_AXIS;  // the local axis the capsule runs along

  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Capsule, {radius, height, static_cast<float>(direction)}};
  }
};

}  // namespace engine
