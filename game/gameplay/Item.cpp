#include "game/gameplay/Item.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/Send.h"
#include "game/progression/ShopMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(Item, engine::Field("defaultType", &Item::defaultType), engine::Field("type", &Item::type),
                   engine::Field("part", &Item::part));

namespace {

// The trail each worn effect skin leaves where an item is taken, by skin id
// and side; ids without a row leave none.
struct TrailEffect {
  const char* skinId;
  ParticleType angel;
  ParticleType demon;
};
constexpr std::array<TrailEffect, 3> TRAIL_EFFECTS{{
    {"1", ParticleType::yumao, ParticleType::bianfu},
    {"2", ParticleType::xingxing, ParticleType::guihun},
    {"3", ParticleType::huaban_huang, ParticleType::huaban_hong},
}};

ParticleType TrailFor(const std::string& skinId, ItemType side) {
  for (const TrailEffect& row : TRAIL_EFFECTS)
    if (skinId == row.skinId) return side == ItemType::Angel ? row.angel : row.demon;
  return ParticleType::None;
}

engine::GameObject* Child(engine::Component* c, std::string_view name) {
  engine::Transform* found = c->GetTransform()->Find(name);
  return found ? found->GetGameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void Item::Awake() {
  isComplete = false;
  goAngel = Child(this, "Angel");
  goDemon = Child(this, "Demon");
  ShowLook(defaultType);
}

void Item::Reset() {
  GetGameObject()->SetActive(true);
  isComplete = false;
}

void Item::ChangeType(bool isAngel) {
  const ItemType other = defaultType == ItemType::Angel ? ItemType::Demon : ItemType::Angel;
  type = isAngel ? defaultType : other;
  ShowLook(type);
}

void Item::ShowLook(ItemType look) {
  SetActive(goAngel, look == ItemType::Angel);
  SetActive(goDemon, look == ItemType::Demon);
}

void Item::OnTriggerEnter(engine::Collider& other) {
  if (isComplete || !other.GetGameObject()->CompareTag("Player")) return;
  // Marked before the message: a listener that touches the item again must
  // not count it twice.
  isComplete = true;
  GetGameObject()->SetActive(false);
  Send::SendMsg(SendType::TransValueChange, MakePayload(type, part));
  PlayTrailEffect();
  // Each side has its own chime, so the ear tells the sides apart too.
  SettingsMgr::Instance()->PlaySound(type == ItemType::Angel ? SoundType::Sound1001 : SoundType::Sound1002, false);
  SettingsMgr::Instance()->PlayVibrate();
}

void Item::PlayTrailEffect() {
  const std::string key = std::string(type == ItemType::Angel ? "Angel" : "Demon") + "Effect";
  const ParticleType effect = TrailFor(ShopMgr::Instance().GetPlayerSkinId(key), type);
  if (effect == ParticleType::None) return;
  ParticleMgr::Instance().CreateParticle(effect, GetTransform()->Position() + engine::Vec3(0, 0.5f, 0));
}

}  // namespace game
