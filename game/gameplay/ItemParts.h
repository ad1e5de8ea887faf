// The body part a track item grows; stored in level templates and sent in
// TransValueChange.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/TypeName.h"

namespace game {

enum class ItemParts : int32_t {
  Head = 0,
  Wings = 1,
  Weapon = 2,
};

inline constexpr std::array<std::string_view, 3> ITEM_PARTS_NAMES{"Head", "Wings", "Weapon"};

// "Head" for ItemParts::Head; a value without a name gives its number.
inline std::string ItemPartsName(ItemParts part) { return NameOrNumber(ITEM_PARTS_NAMES, static_cast<int32_t>(part)); }

}  // namespace game
