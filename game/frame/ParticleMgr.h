// Spawns the named particle effects from the pool and plays them; each one
// goes back to the pool by itself when it has finished.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/frame/ParticleType.h"
#include "game/frame/Singleton.h"


namespace engine::ui {
class RectTransform;
}

namespace game {

class ParticleMgr : public Singleton<ParticleMgr> {
 public:
  static constexpr const char* PARTICLE_FOLDER = "Particles";  // under "Prefab/"

  void Init() { PreLoadPrefab(); }
  // Spawns each effect of PRELOADED_PARTICLES at the origin and gives it straight back.
  void PreLoadPrefab();

  // At a world position. None (or a missing template) gives nothing.
  engine::GameObject* CreateParticle(ParticleType type, const engine::Vec3& spawnPos);
  // Under parent, at a local position.
  engine::GameObject* CreateParticle(ParticleType type, engine::Transform* parent, const engine::Vec3& spawnPos);
  // On a screen: under the element parent, at an anchored position in it.
  engine::GameObject* CreateParticle(ParticleType type, engine::Vec2 spawnPos, engine::ui::RectTransform* parent);

 private:
  engine::GameObject* Take(ParticleType type, engine::Transform* parent);
};

}  // namespace game
