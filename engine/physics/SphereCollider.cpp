#include "engine/physics/SphereCollider.h"

#include "engine/template/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider, Field("isTrigger", &SphereCollider::isTrigger),
                   Field("center", &SphereCollider::center), Field("radius", &SphereCollider::radius));

}  // namespace engine
