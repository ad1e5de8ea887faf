// The particle effects of the game; each one's template is "Prefab/Particles/" + its name.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

enum class ParticleType : int32_t {
  None = 0,  // never spawned
  FireworkBlue = 1,
  MagicExplosionRed = 2,
  MagicExplosionYellow = 3,
  KeyCollectFX = 4,
  bianfu = 5,
  guihun = 6,
  huaban_hong = 7,
  huaban_huang = 8,
  xingxing = 9,
  yumao = 10,
  FxMerge = 11,
  tiantangzhimen = 12,
  Diyumen = 13,
  emo_bianshen = 14,
  tianshi_bianshen = 15,
};

inline constexpr int PARTICLE_TYPE_COUNT = 16;

// "FireworkBlue"; a value without a name gives its number.
std::string ParticleTypeName(ParticleType type);

// Instantiated once at start-up so that their first use in play loads nothing, in this order.
inline constexpr std::array<ParticleType, 9> PRELOADED_PARTICLES{
    ParticleType::FireworkBlue, ParticleType::MagicExplosionRed, ParticleType::MagicExplosionYellow,
    ParticleType::yumao,        ParticleType::xingxing,          ParticleType::huaban_hong,
    ParticleType::huaban_huang, ParticleType::bianfu,            ParticleType::guihun,
};

}  // namespace game
