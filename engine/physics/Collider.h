// Base of the box, sphere and capsule colliders: a shape at an offset from
// its object, solid or a trigger, entered into the physics world while active.
#pragma once
#include <cstdint>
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

  bool IsTrigger() const { return m_isTrigger; }  // reports contacts, pushes nothing
  void SetIsTrigger(bool isTrigger) { SetMeasure(m_isTrigger, isTrigger); }
  Vec3 Center() const { return m_center; }  // offset of the shape in the object's local frame
  void SetCenter(Vec3 center) { SetMeasure(m_center, center); }

  // The rigid body this collider moves with: on its object or an ancestor's.
  // The first collider on the body's own object carries its mass and contacts;
  // the others follow the transform the body writes.
  Rigidbody* AttachedRigidbody() const;
  virtual ColliderShape Shape() const = 0;

  // Shape, trigger flag and centre are read when the physics world next
  // steps; setting them later rebuilds the collider there (a ray cast before
  // that step still meets the old measures). Measures nobody set are not
  // looked at again.
  void OnEnable() override;
  void OnDisable() override;

  // Grows with every set of any collider's measure: what was worked out from
  // colliders' measures holds while it stays the same.
  static uint64_t MeasuresSet();

 protected:
  // Every setter of a measure goes through it.
  template <class T>
  void SetMeasure(T& measure, T value) {
    measure = value;
    MeasuresChanged();
  }
  void MeasuresChanged();

 private:
  friend class Physics;
  bool m_isTrigger = false;
  Vec3 m_center{0, 0, 0};
  PhysicsEntry* entry_ = nullptr;  // set while the collider is in the physics world
};

}  // namespace engine
