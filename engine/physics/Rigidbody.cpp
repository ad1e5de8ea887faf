/*
 * Keeps the body in the physics world while the component is enabled, and holds velocities set by
 * game code under a changed flag.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody, Field("isKinematic", &Rigidbody::isKinematic), Field("useGravity", &Rigidbody::useGravity),
                   Field("mass", &Rigidbody::mass), Field("freezeRotation", &Rigidbody::freezeRotation));

Rigidbody::~Rigidbody() {
  // Without the check, destroying a body that never entered the world could create it through
  // Physics::Get().
  if (registered_) Physics::Get().RemoveBody(this);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  velocity_ = velocity;
  velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  angularVelocity_ = velocity;
  velocityChanged_ = true;
}

void Rigidbody::OnEnable() { Physics::Get().AddBody(this); }

void Rigidbody::OnDisable() {
  if (registered_) Physics::Get().RemoveBody(this);
}

}  // namespace engine
