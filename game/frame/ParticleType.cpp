/*
 * Maps each effect type to the name that ParticleMgr uses to find its template.
 */
#include "game/frame/ParticleType.h"

#include <string_view>

#include "game/frame/TypeName.h"

namespace game {

std::string ParticleTypeName(ParticleType type) {
  // Indexed by enum value, so the order must match ParticleType: 11 gives "FxMerge".
  static constexpr std::array<std::string_view, PARTICLE_TYPE_COUNT> NAMES{
      "None",        "FireworkBlue", "MagicExplosionRed", "MagicExplosionYellow", "KeyCollectFX", "bianfu",
      "guihun",      "huaban_hong",  "huaban_huang",      "xingxing",             "yumao",        "FxMerge",
      "tiantangzhimen", "Diyumen",   "emo_bianshen",      "tianshi_bianshen"};
  return NameOrNumber(NAMES, static_cast<int32_t>(type));
}

}  // namespace game
