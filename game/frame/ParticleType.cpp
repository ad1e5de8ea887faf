#include "game/frame/ParticleType.h"

#include <string_view>

namespace game {

std::string ParticleTypeName(ParticleType type) {
  static constexpr std::array<std::string_view, PARTICLE_TYPE_COUNT> NAMES{
      "None",        "FireworkBlue", "MagicExplosionRed", "MagicExplosionYellow", "KeyCollectFX", "bianfu",
      "guihun",      "huaban_hong",  "huaban_huang",      "xingxing",             "yumao",        "FxMerge",
      "tiantangzhimen", "Diyumen",   "emo_bianshen",      "tianshi_bianshen"};
  auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < PARTICLE_TYPE_COUNT) return std::string(NAMES[index]);
  return std::to_string(index);
}

}  // namespace game
