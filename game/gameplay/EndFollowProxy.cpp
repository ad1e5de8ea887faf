#include "game/gameplay/EndFollowProxy.h"

#include "engine/core/Transform.h"

namespace game {

REGISTER_COMPONENT(EndFollowProxy, engine::Field("target", &EndFollowProxy::target),
                   engine::Field("isFollow", &EndFollowProxy::isFollow));

void EndFollowProxy::Awake() { RecordOffset(); }

// Taken at creation in the scene, or on the first frame after code has set the target.
void EndFollowProxy::RecordOffset() {
  if (recorded_) return;
  engine::Transform* followed = target.Get();
  if (!followed) return;
  offsetYZ = GetTransform()->Position() - followed->Position();
  offsetYZ.x = 0;
  recorded_ = true;
}

void EndFollowProxy::Update() {
  RecordOffset();
  if (!isFollow) return;
  engine::Transform* followed = target.Get();
  if (!followed) return;
  const engine::Vec3 own = GetTransform()->Position();
  const engine::Vec3 at = followed->Position();
  GetTransform()->SetPosition({own.x, at.y + offsetYZ.y, at.z + offsetYZ.z});
}

}  // namespace game
