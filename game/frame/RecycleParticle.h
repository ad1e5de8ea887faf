// Returns a pooled particle effect to the pool once it has finished playing:
// its duration plus its particles' lifetime after Play.
#pragma once
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/frame/BroadcastCallBack.h"

namespace game {

class RecycleParticle : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Ref<engine::ParticleSystem> ps;  // on the same object, found at creation

  void Awake() override;
  void OnEnable() override;   // stops the system
  void OnDisable() override;  // stops the system

  // Plays the system and, on CoDelegator, recycles the object after
  // duration + start lifetime of game time. Nothing without a particle system.
  void Play();
  void Recycle();                         // ObjectPool.Recycle(own object, true)
  void OnRecyclePaticle(const Payload& objs) { Recycle(); }

 private:
  static engine::Routine RecycleAfter(engine::Ref<RecycleParticle> self, int play, float seconds);
  void StopSystem();

  // Counts plays, so that the wait of an earlier play cannot recycle a later one.
  int plays_ = 0;
};

}  // namespace game
