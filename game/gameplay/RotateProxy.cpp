/*
 * Saves up frame time and applies it as rotation on drawn frames.
 */
#include "game/gameplay/RotateProxy.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(RotateProxy, engine::Field("dir", &RotateProxy::dir));

void RotateProxy::Update() {
  heldTime_ += engine::Time::DeltaTime();
  if (!engine::World::Get().Drawing()) return;
  engine::Transform* self = GetTransform();
  // With dir.y 90 and 0.5 s held, this adds 45 degrees about y.
  self->SetLocalEulerAngles(self->LocalEulerAngles() + dir * heldTime_);
  heldTime_ = 0;
}

}  // namespace game
