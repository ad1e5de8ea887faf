// A box collider: an axis-aligned box of the object's local frame, scaled
// with the object.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  COMPONENT_TYPE();
  Vec3 Size() const { return m_size; }  // full edge lengths
  void SetSize(Vec3 size) { SetMeasure(m_size, size); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, m_size}; }

 private:
  Vec3 m_size{1, 1, 1};
};

}  // namespace engine
