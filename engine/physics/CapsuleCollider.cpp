#include "engine/physics/CapsuleCollider.h"

#include "engine/template/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider, Field("isTrigger", &CapsuleCollider::isTrigger),
                   Field("center", &CapsuleCollider::center), Field("radius", &CapsuleCollider::radius),
                   Field("height", &CapsuleCollider::height), Field("direction", &CapsuleCollider::direction));

}  // namespace engine
