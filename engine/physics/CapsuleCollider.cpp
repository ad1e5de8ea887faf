#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/MeasureField.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider, MeasureField("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                   MeasureField("center", &Collider::Center, &Collider::SetCenter),
                   MeasureField("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius),
                   MeasureField("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight),
                   MeasureField("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection));

void CapsuleCollider::SetRadius(float radius) {
  m_radius = radius;
  MeasuresChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_height = height;
  MeasuresChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  m_direction = direction;
  MeasuresChanged();
}

}  // namespace engine
