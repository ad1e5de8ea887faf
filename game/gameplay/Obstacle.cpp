/*
 * When an object tagged "Player" enters the trigger, clears the transformation through PlayerMgr,
 * then plays the break sound and a vibration; other objects are ignored.
 */
#include "game/gameplay/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(Obstacle);

void Obstacle::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject()->CompareTag("Player")) return;
  PlayerMgr::Instance().ClearState();
  SettingsMgr::Instance()->PlaySound(SoundType::Break, false);
  SettingsMgr::Instance()->PlayVibrate();
}

}  // namespace game
