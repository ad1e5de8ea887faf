// The particle effect of each effect skin, by skin id and side: the trail an
// item leaves when taken and the shop's preview of the skin.
#pragma once
#include <string_view>

#include "game/frame/ParticleType.h"

namespace game {

// None for "0" and for any id without an effect.
ParticleType SkinEffectFor(std::string_view skinId, bool isAngel);

}  // namespace game
