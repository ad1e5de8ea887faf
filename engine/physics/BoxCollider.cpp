#include "engine/physics/BoxCollider.h"

#include "engine/physics/MeasureField.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider, MeasureField("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                   MeasureField("center", &Collider::Center, &Collider::SetCenter),
                   MeasureField("size", &BoxCollider::Size, &BoxCollider::SetSize));

void BoxCollider::SetSize(Vec3 size) {
  m_size = size;
  MeasuresChanged();
}

}  // namespace engine
