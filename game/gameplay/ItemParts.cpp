/*
 * Looks up a part's name by its number and answers "?" for a number outside the table.
 */
#include "game/gameplay/ItemParts.h"

#include <array>

namespace game {

namespace {
constexpr std::array<const char*, 3> ITEM_PARTS_NAMES{"Head", "Wings", "Weapon"};
}

const char* ItemPartsName(ItemParts part) {
  const auto index = static_cast<size_t>(part);
  return index < ITEM_PARTS_NAMES.size() ? ITEM_PARTS_NAMES[index] : "?";
}

}  // namespace game
