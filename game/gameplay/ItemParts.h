// The body part a track item grows; stored in level templates and sent in
// TransValueChange.
#pragma once
#include <cstdint>

namespace game {

enum class ItemParts : int32_t {
  Head = 0,
  Wings = 1,
  Weapon = 2,
};

// "Head", "Wings", "Weapon"; another value gives "?".
const char* ItemPartsName(ItemParts part);

}  // namespace game
