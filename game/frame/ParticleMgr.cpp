/*
 * Takes an effect from ObjectPool by its type's name, places it, then starts it through
 * RecycleParticle, adding that component when the template lacks it. The three CreateParticle
 * overloads differ only in parent and in how the position is read. Play also starts the timed
 * return, so callers need not recycle the effect themselves.
 */
#include "game/frame/ParticleMgr.h"

#include "engine/ui/RectTransform.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/RecycleParticle.h"
#include "game/frame/Util.h"

namespace game {

void ParticleMgr::PreLoadPrefab() {
  // Each effect already sits under the pool's parent, hence false. The timer started by Play may
  // still fire later, but Recycle adds no second entry for an idle object.
  for (ParticleType type : PRELOADED_PARTICLES)
    if (engine::GameObject* effect = CreateParticle(type, engine::Vec3(0))) ObjectPool::Instance().Recycle(effect, false);
}

engine::GameObject* ParticleMgr::Take(ParticleType type, engine::Transform* parent) {
  if (type == ParticleType::None) return nullptr;
  // No pose reset is asked for, so a reused effect keeps its old placement until the caller sets a
  // position.
  return ObjectPool::Instance().GetGO(PARTICLE_FOLDER, ParticleTypeName(type), parent, false);
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, const engine::Vec3& spawnPos) {
  engine::GameObject* effect = Take(type, ObjectPool::Instance().PoolTrans());
  if (!effect) return nullptr;
  RecycleParticle* recycle = Util::AddMissingComponent<RecycleParticle>(effect);
  effect->GetTransform()->SetPosition(spawnPos);
  recycle->Play();
  return effect;
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, engine::Transform* parent,
                                                const engine::Vec3& spawnPos) {
  engine::GameObject* effect = Take(type, parent);
  if (!effect) return nullptr;
  effect->GetTransform()->SetLocalPosition(spawnPos);
  Util::AddMissingComponent<RecycleParticle>(effect)->Play();
  return effect;
}

engine::GameObject* ParticleMgr::CreateParticle(ParticleType type, engine::Vec2 spawnPos,
                                                engine::ui::RectTransform* parent) {
  if (!parent) return nullptr;
  engine::GameObject* effect = Take(type, parent->GetTransform());
  if (!effect) return nullptr;
  // An effect without a RectTransform takes the point as a local position with z 0: (30, 40)
  // becomes (30, 40, 0).
  if (auto* rect = effect->GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition(spawnPos);
  else
    effect->GetTransform()->SetLocalPosition(engine::Vec3(spawnPos, 0));
  Util::AddMissingComponent<RecycleParticle>(effect)->Play();
  return effect;
}

}  // namespace game
