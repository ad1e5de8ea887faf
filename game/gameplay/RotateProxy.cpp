/*
 * Adds dir times the game time since the last update to the local Euler angles: dir (0, 0, 90)
 * over 0.5 s adds 45 degrees to z.
 */
#include "game/gameplay/RotateProxy.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(RotateProxy, engine::Field("dir", &RotateProxy::dir));

// Restarts the clock, so time spent disabled adds no turn.
void RotateProxy::OnEnable() { turnedAt_ = engine::Time::Now(); }

void RotateProxy::Update() {
  const float now = engine::Time::Now();
  const float held = std::max(0.0f, now - turnedAt_);
  turnedAt_ = now;
  if (!engine::World::Get().Drawing()) return;
  engine::Transform* self = GetTransform();
  self->SetLocalEulerAngles(self->LocalEulerAngles() + dir * held);
}

}  // namespace game
