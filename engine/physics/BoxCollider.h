// A box collider: an axis-aligned box of the object's local frame, scaled
// with the object.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  COMPONENT_TYPE();
  Vec3 size{1, 1, 1};  // full edge lengths

  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size}; }
};

}  // namespace engine
