#include "game/gameplay/Item.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/Send.h"
#include "game/gameplay/SideLooks.h"
#include "game/gameplay/SkinEffects.h"
#include "game/progression/ShopMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(Item, engine::Field("defaultType", &Item::defaultType), engine::Field("type", &Item::type),
                   engine::Field("part", &Item::part));

void Item::Awake() {
  isComplete = false;
  SideLooks::Find(this, goAngel, goDemon);
  SideLooks::Show(goAngel, goDemon, defaultType == ItemType::Angel);
}

void Item::Reset() {
  GetGameObject()->SetActive(true);
  isComplete = false;
}

// Works from defaultType, not from the current type, so repeating a call changes nothing more: a
// Demon default stays Demon for true and turns Angel for false.
void Item::ChangeType(bool isAngel) {
  const ItemType other = defaultType == ItemType::Angel ? ItemType::Demon : ItemType::Angel;
  type = isAngel ? defaultType : other;
  SideLooks::Show(goAngel, goDemon, type == ItemType::Angel);
}

void Item::OnTriggerEnter(engine::Collider& other) {
  if (isComplete || !other.GetGameObject()->CompareTag("Player")) return;
  // Marked before the message: a listener that touches the item again must
  // not count it twice.
  isComplete = true;
  GetGameObject()->SetActive(false);
  Send::SendMsg(SendType::TransValueChange, MakePayload(type, part));
  // The pick-up pops in a flash of its side's colour, beside the worn trail.
  ParticleMgr::Instance().CreateParticle(
      type == ItemType::Angel ? ParticleType::MagicExplosionYellow : ParticleType::MagicExplosionRed,
      GetTransform()->Position());
  PlayTrailEffect();
  // Each side has its own chime, so the ear tells the sides apart too.
  SettingsMgr::Instance()->PlaySound(type == ItemType::Angel ? SoundType::Sound1001 : SoundType::Sound1002, false);
  SettingsMgr::Instance()->PlayVibrate();
}

void Item::PlayTrailEffect() {
  // Gives "AngelEffect" or "DemonEffect", the key under which ShopMgr is asked for the skin id.
  const std::string key = std::string(type == ItemType::Angel ? "Angel" : "Demon") + "Effect";
  const ParticleType effect = SkinEffectFor(ShopMgr::Instance().GetPlayerSkinId(key), type == ItemType::Angel);
  if (effect == ParticleType::None) return;
  ParticleMgr::Instance().CreateParticle(effect, GetTransform()->Position() + engine::Vec3(0, 0.5f, 0));
}

}  // namespace game
