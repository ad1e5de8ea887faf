/*
 * Collects a key on the first touch by the Player: hides it, plays sound and vibration, and passes
 * its position to LevelRewardMgr and to the particle effect. Later touches are ignored until Reset
 * clears isComplete.
 */
#include "game/gameplay/Key.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/ParticleMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(Key);

void Key::Reset() {
  GetGameObject()->SetActive(true);
  isComplete = false;
}

void Key::OnTriggerEnter(engine::Collider& other) {
  if (isComplete || !other.GetGameObject()->CompareTag("Player")) return;
  isComplete = true;
  GetGameObject()->SetActive(false);
  SettingsMgr::Instance()->PlaySound(SoundType::Sound1003, false);
  SettingsMgr::Instance()->PlayVibrate();
  const engine::Vec3 pos = GetTransform()->Position();
  LevelRewardMgr::Instance().AddKeyCount(pos);
  ParticleMgr::Instance().CreateParticle(ParticleType::KeyCollectFX, pos);
}

}  // namespace game
