// The level type a gate picks, a pool's side, and the side the character
// ends on; Human is neither.
#pragma once
#include <cstdint>

namespace game {

enum class TargetPlayerType : int32_t {
  Angel = 0,
  Demon = 1,
  Human = 2,
};

// "Angel", "Demon", "Human"; another value gives "Human".
const char* TargetPlayerTypeName(TargetPlayerType type);

}  // namespace game
