/*
 * Ties a collider's enabled life to its entry in the physics world and reports changed measures
 * there.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Null after OnDisable, or once the physics world is destroyed at exit, so a late destructor
  // never calls into it.
  if (entry_) Physics::Get().RemoveCollider(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  GameObject* owner = GetGameObject();
  return owner ? owner->GetComponentInParent<Rigidbody>() : nullptr;
}

namespace {
uint64_t measuresSet = 0;
}  // namespace

uint64_t Collider::MeasuresSet() { return measuresSet; }

void Collider::MeasuresChanged() {
  // Counted even with no entry, as MeasuresSet covers disabled colliders too.
  ++measuresSet;
  if (entry_) Physics::Get().MeasuresChanged(this);
}

void Collider::OnEnable() { Physics::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (entry_) Physics::Get().RemoveCollider(this);
}

}  // namespace engine
