// Base of the box, sphere and capsule colliders: a shape at an offset from
// its object, solid or a trigger, entered into the physics world while active.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
struct PhysicsEntry;

// The primitive a collider describes; dims hold the kind's own measures.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 dims{1, 1, 1};  // box: size; sphere: (radius, 0, 0); capsule: (radius, height, direction)
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;  // reports contacts, pushes nothing
  Vec3 center{0, 0, 0};    // offset of the shape in the object's local frame

  // The rigid body this collider moves with: on its object or an ancestor's.
  // The first collider on the body's own object carries its mass and contacts;
  // the others follow the transform the body writes.
  Rigidbody* AttachedRigidbody() const;
  virtual ColliderShape Shape() const = 0;

  // Shape, trigger flag and centre are read when the physics world next
  // steps; changing them later rebuilds the collider there (a ray cast before
  // that step still meets the old measures).
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  PhysicsEntry* entry_ = nullptr;  // set while the collider is in the physics world
};

}  // namespace engine
