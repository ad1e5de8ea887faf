#include "game/gameplay/EndFollowProxy.h"

#include "engine/core/Transform.h"

namespace game {

REGISTER_COMPONENT(EndFollowProxy, engine::Field("target", &EndFollowProxy::target),
                   engine::Field("isFollow", &EndFollowProxy::isFollow));

// At creation in the scene; a target set later by code is measured at the next frame.
void EndFollowProxy::Awake() { target.RecordOffsetYZ(GetTransform(), offsetYZ); }

void EndFollowProxy::Update() {
  target.RecordOffsetYZ(GetTransform(), offsetYZ);
  if (!isFollow) return;
  engine::Transform* followed = target.Get();
  if (!followed) return;
  const engine::Vec3 own = GetTransform()->Position();
  const engine::Vec3 at = followed->Position();
  GetTransform()->SetPosition({own.x, at.y + offsetYZ.y, at.z + offsetYZ.z});
}

}  // namespace game
