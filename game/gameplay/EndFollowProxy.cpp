#include "game/gameplay/EndFollowProxy.h"

#include "engine/core/Transform.h"

namespace game {

REGISTER_COMPONENT(EndFollowProxy, engine::Field("target", &EndFollowProxy::target),
                   engine::Field("isFollow", &EndFollowProxy::isFollow));

void EndFollowProxy::Awake() { RecordStart(); }

void EndFollowProxy::RecordStart() {
  if (recorded_) return;
  engine::Transform* followed = target.Get();
  if (!followed) return;
  offsetYZ = GetTransform()->Position() - followed->Position();
  offsetYZ.x = 0;
  recorded_ = true;
}

void EndFollowProxy::Update() {
  if (!isFollow) return;
  RecordStart();
  engine::Transform* followed = target.Get();
  if (!followed) return;
  const engine::Vec3 own = GetTransform()->Position();
  const engine::Vec3 at = followed->Position();
  GetTransform()->SetPosition({own.x, at.y + offsetYZ.y, at.z + offsetYZ.z});
}

}  // namespace game
