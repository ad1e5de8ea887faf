// What an opened chest gave.
#pragma once
#include <cstdint>

namespace game {

enum class LevelRewardType : int32_t { Gold = 0, Skin = 1 };

}  // namespace game
