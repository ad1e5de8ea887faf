/*
 * Registers the box collider's trigger flag, centre and size as named fields, the first two
 * through Collider's accessors.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/MeasureField.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider, MeasureField("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger),
                   MeasureField("center", &Collider::Center, &Collider::SetCenter),
                   MeasureField("size", &BoxCollider::Size, &BoxCollider::SetSize));

}  // namespace engine
