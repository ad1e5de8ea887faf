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

  float Radius() const { return m_radius; }
  void SetRadius(float radius) { SetMeasure(m_radius, radius); }
  float Height() const { return m_height; }
  void SetHeight(float height) { SetMeasure(m_height, height); }
  int Direction() const { return m_direction; }  // the local axis the capsule runs along
  void SetDirection(int direction) { SetMeasure(m_direction, direction); }

  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Capsule, {m_radius, m_height, static_cast<float>(m_direction)}};
  }

 private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = Y_AXIS;
};

}  // namespace engine
