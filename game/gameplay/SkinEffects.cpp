/*
 * Maps a skin id and a side to a particle type by scanning a small fixed table.
 */
#include "game/gameplay/SkinEffects.h"

#include <array>

namespace game {

namespace {
struct SkinEffect {
  std::string_view skinId;
  ParticleType angel;
  ParticleType demon;
};
constexpr std::array<SkinEffect, 3> SKIN_EFFECTS{{
    {"1", ParticleType::yumao, ParticleType::bianfu},
    {"2", ParticleType::xingxing, ParticleType::guihun},
    {"3", ParticleType::huaban_huang, ParticleType::huaban_hong},
}};
}  // namespace

ParticleType SkinEffectFor(std::string_view skinId, bool isAngel) {
  // Ids are compared as text, so "01" does not match "1"; "2" with isAngel false gives guihun.
  for (const SkinEffect& row : SKIN_EFFECTS)
    if (skinId == row.skinId) return isAngel ? row.angel : row.demon;
  return ParticleType::None;
}

}  // namespace game
