// The level type a gate picks, a pool's side, and the side the character
// ends on; Human is neither.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/TypeName.h"

namespace game {

enum class TargetPlayerType : int32_t {
  Angel = 0,
  Demon = 1,
  Human = 2,
};

inline constexpr std::array<std::string_view, 3> TARGET_PLAYER_TYPE_NAMES{"Angel", "Demon", "Human"};

// "Angel" for TargetPlayerType::Angel; a value without a name gives its number.
inline std::string TargetPlayerTypeName(TargetPlayerType type) {
  return NameOrNumber(TARGET_PLAYER_TYPE_NAMES, static_cast<int32_t>(type));
}

}  // namespace game
