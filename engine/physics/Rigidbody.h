// A rigid body: dynamic (gravity, contacts, velocity) or kinematic (follows
// its transform and physics moves, pushes dynamic bodies, is pushed by nothing).
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

struct PhysicsEntry;

class Rigidbody : public Component {
 public:
  COMPONENT_TYPE();
  ~Rigidbody() override;

  // Read by the physics world at every step, so writing them directly works too.
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;             // dynamic bodies only; at most a tiny minimum
  bool freezeRotation = false;   // contacts never turn the body

  void SetKinematic(bool kinematic) { isKinematic = kinematic; }
  bool IsKinematic() const { return isKinematic; }

  // Physics moves: the body goes there in the next physics step, not at once;
  // until then the transform keeps its pose. A kinematic body takes the move's
  // velocity and pushes the dynamic bodies it meets. The last call before the
  // step wins.
  void MovePosition(const Vec3& position) { pendingPosition_ = position; }
  void MoveRotation(const Quat& rotation) { pendingRotation_ = rotation; }
  bool HasPendingMove() const { return pendingPosition_ || pendingRotation_; }

  // Velocity of a dynamic body after the last step (zero while kinematic).
  // Setting it applies from the next step.
  const Vec3& Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity);
  const Vec3& AngularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(const Vec3& velocity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool velocityChanged_ = false;  // set by game code, not yet given to the body
  bool registered_ = false;        // in the physics world's list of live bodies
  PhysicsEntry* entry_ = nullptr;  // the collider whose Bullet object is this body
};

}  // namespace engine
