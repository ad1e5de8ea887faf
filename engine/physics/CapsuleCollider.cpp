/*
 * Registers the capsule collider's measures as named fields; a direction of 5 is stored as given,
 * and MakeCapsule in Physics.cpp later warns and uses axis 1 instead.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/MeasureField.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider, MeasureField("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                   MeasureField("center", &Collider::Center, &Collider::SetCenter),
                   MeasureField("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius),
                   MeasureField("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight),
                   MeasureField("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection));

}  // namespace engine
