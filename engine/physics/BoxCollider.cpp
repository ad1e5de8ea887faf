#include "engine/physics/BoxCollider.h"

#include "engine/template/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider, Field("isTrigger", &BoxCollider::isTrigger), Field("center", &BoxCollider::center),
                   Field("size", &BoxCollider::size));

}  // namespace engine
