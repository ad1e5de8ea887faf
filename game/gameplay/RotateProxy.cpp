#include "game/gameplay/RotateProxy.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(RotateProxy, engine::Field("dir", &RotateProxy::dir));

void RotateProxy::Update() {
  engine::Transform* self = GetTransform();
  self->SetLocalEulerAngles(self->LocalEulerAngles() + dir * engine::Time::DeltaTime());
}

}  // namespace game
