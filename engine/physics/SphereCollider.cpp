/*
 * Exposes the sphere's trigger flag, center and radius as component fields, each bound to a getter
 * and setter pair.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/MeasureField.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider, MeasureField("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                   MeasureField("center", &Collider::Center, &Collider::SetCenter),
                   MeasureField("radius", &SphereCollider::Radius, &SphereCollider::SetRadius));

}  // namespace engine
