/*
 * Moves the camera after its target in fixed steps and flies it to a viewpoint by tween. Following
 * and flying write the same transform, so MoveToTarget switches isFollow off before it starts its
 * tweens. While following, FixedUpdate feeds the target position plus offsetYZ into SmoothDamp,
 * whose velocity carries over from step to step.
 */
#include "game/gameplay/CameraFollowProxy.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"

namespace game {

REGISTER_COMPONENT(CameraFollowProxy, engine::Field("target", &CameraFollowProxy::target),
                   engine::Field("smoothTime", &CameraFollowProxy::smoothTime),
                   engine::Field("isFollow", &CameraFollowProxy::isFollow));

namespace {
constexpr float FLY_TIME = 0.5f;  // to a viewpoint and back
}

void CameraFollowProxy::Awake() {
  if (!CheckInstance()) return;
  originEul = GetTransform()->EulerAngles();
  // At creation in the scene; a target set later by code is measured at the next step.
  target.RecordOffsetYZ(GetTransform(), offsetYZ);
}

void CameraFollowProxy::FixedUpdate() {
  // Comes before the isFollow test, so a target is measured even while the camera stands still.
  target.RecordOffsetYZ(GetTransform(), offsetYZ);
  if (!isFollow) return;
  engine::Transform* followed = target.Get();
  if (!followed) return;
  const engine::Vec3 goal = followed->Position() + offsetYZ;
  engine::Transform* self = GetTransform();
  self->SetPosition(SmoothDamp(self->Position(), goal, velocity, smoothTime, engine::Time::DeltaTime()));
}

void CameraFollowProxy::Reset() {
  target.RecordOffsetYZ(GetTransform(), offsetYZ);
  if (engine::Transform* followed = target.Get()) GetTransform()->SetPosition(followed->Position() + offsetYZ);
}

// A null viewpoint still stops the follow and leaves the camera where it is.
void CameraFollowProxy::MoveToTarget(engine::Transform* viewpoint) {
  isFollow = false;
  if (!viewpoint) return;
  engine::TweenTo::Move(GetTransform(), viewpoint->Position(), FLY_TIME);
  engine::TweenTo::Rotate(GetTransform(), viewpoint->EulerAngles(), FLY_TIME);
}

void CameraFollowProxy::ResetRotate() { engine::TweenTo::Rotate(GetTransform(), originEul, FLY_TIME); }

engine::Vec3 CameraFollowProxy::SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal,
                                           engine::Vec3& velocity, float smoothTime, float dt) {
  // The floor keeps a smoothTime of 0 from dividing by zero.
  const float st = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / st;
  const float x = omega * dt;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 change = current - goal;
  const engine::Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  engine::Vec3 next = goal + (change + temp) * k;
  // Landing past the goal would swing back; stop on it instead.
  if (glm::dot(goal - current, next - goal) > 0) {
    next = goal;
    velocity = engine::Vec3(0, 0, 0);
  }
  return next;
}

}  // namespace game
