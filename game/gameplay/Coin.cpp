#include "game/gameplay/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/Counters.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/RunLinks.h"
#include "game/gameplay/SideLooks.h"
#include "game/progression/CurrencyMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

// The side is not authored: every coin starts as angel gold and the gate recolours it.
REGISTER_COMPONENT(Coin);

void Coin::Awake() {
  isComplete = false;
  SideLooks::Find(this, goAngel, goDemon);
  ChangeCoinType(game::CoinType::Angel);
}

void Coin::ChangeCoinType(game::CoinType type) {
  CoinType = type;
  SideLooks::Show(goAngel, goDemon, type == game::CoinType::Angel);
}

void Coin::Reset() {
  GetGameObject()->SetActive(true);
  isComplete = false;
}

void Coin::OnTriggerEnter(engine::Collider& other) {
  if (isComplete || !other.GetGameObject()->CompareTag("Player")) return;
  isComplete = true;
  GetGameObject()->SetActive(false);
  const engine::Vec3 pos = GetTransform()->Position();
  CurrencyMgr& currency = CurrencyMgr::Instance();
  const bool isAngel = CoinType == game::CoinType::Angel;
  // The gold is stored at once; the cache counts the coin for the level-end payout.
  if (isAngel) {
    currency.angelGoldCache = counters::SaturatingAdd(currency.angelGoldCache, 1);
    currency.AddGold(ShopType::Angel, 1);
  } else {
    currency.demonGoldCache = counters::SaturatingAdd(currency.demonGoldCache, 1);
    currency.AddGold(ShopType::Demon, 1);
  }
  ParticleMgr::Instance().CreateParticle(isAngel ? ParticleType::MagicExplosionYellow : ParticleType::MagicExplosionRed,
                                         pos);
  RunLinks::CreateCoinEffect(isAngel, pos, 1);
  SettingsMgr::Instance()->PlaySound(SoundType::Gold, false);
  SettingsMgr::Instance()->PlayVibrate();
}

}  // namespace game
