#include "game/frame/RecycleParticle.h"

#include "game/frame/CoDelegator.h"
#include "game/frame/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(RecycleParticle);

void RecycleParticle::Awake() { ps = GetComponent<engine::ParticleSystem>(); }

void RecycleParticle::OnEnable() { StopSystem(); }

void RecycleParticle::OnDisable() { StopSystem(); }

void RecycleParticle::StopSystem() {
  // The system is a sibling component: the handle tells when it is gone first.
  if (ps) ps->Stop();
}

void RecycleParticle::Play() {
  if (!ps) return;
  ps->Play();
  // On CoDelegator: the routine must run on even after this object is deactivated.
  ++plays_;
  CoDelegator::Coroutine(RecycleAfter(engine::Ref<RecycleParticle>(this), plays_, ps->duration + ps->startLifetime));
}

engine::Routine RecycleParticle::RecycleAfter(engine::Ref<RecycleParticle> self, int play, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (self && self->plays_ == play) self->Recycle();
}

void RecycleParticle::Recycle() { ObjectPool::Instance().Recycle(GetGameObject(), true); }

}  // namespace game
