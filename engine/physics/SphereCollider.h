// A sphere collider; a non-uniform scale takes the largest axis for the radius.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  COMPONENT_TYPE();
  float Radius() const { return m_radius; }
  void SetRadius(float radius) { SetMeasure(m_radius, radius); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Sphere, {m_radius, 0, 0}}; }

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
