// A sphere collider; a non-uniform scale takes the largest axis for the radius.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  COMPONENT_TYPE();
  float radius = 0.5f;

  ColliderShape Shape() const override { return {ColliderShape::Kind::Sphere, {radius, 0, 0}}; }
};

}  // namespace engine
