// The physics world: Bullet behind the rigid body and collider components.
// Steps once per fixed step, then reports trigger contacts; answers ray casts.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class Physics {
 public:
  static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();
  static constexpr float MAX_RAY_DISTANCE = 10000.0f;  // an endless ray stops here
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

  // Whether ray casts meet trigger colliders (zones and doorways are often triggers).
  enum class TriggerQuery { Collide, Ignore };

  // Created on first use; it hooks itself into the frame loop's physics step.
  static Physics& Get();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The closest collider on an active object of a layer in layerMask
  // (LayerMask::GetMask) along the ray, within maxDistance. A ray that starts
  // inside a collider does not meet that collider. False for a zero direction
  // or a distance that is not positive.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY_DISTANCE,
                      uint32_t layerMask = ALL_LAYERS, RaycastHit* hit = nullptr,
                      TriggerQuery triggers = TriggerQuery::Collide);

  // One step of dt seconds, in this order: pending physics moves, colliders
  // catch up with their transforms, simulation, dynamic bodies write their
  // pose back, then OnTriggerEnter for every trigger contact that began.
  // The frame loop calls it once per fixed step.
  //
  // A pair reports when one side is a trigger and one side belongs to a rigid
  // body (static scenery never touches static scenery). OnTriggerEnter comes
  // once when the shapes begin to overlap, to every component of the trigger's
  // object, then of the other object (and of the body's object when the
  // collider sits on its child), each given the other collider. An object
  // switched off by an earlier callback hears nothing more. Contacts are taken
  // at the poses of the step, not swept between steps.
  void Step(float dt);

  void SetGravity(const Vec3& gravity);
  Vec3 Gravity() const;  // (0, -9.81, 0) unless set

  int ColliderCount() const;  // colliders in the world (active ones)
  int ContactCount() const;   // trigger contacts touching after the last step

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;
  Physics();

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void MeasuresChanged(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void HookFrameLoop();

  std::unique_ptr<Impl> impl_;
  int hookId_ = 0;
};

}  // namespace engine
