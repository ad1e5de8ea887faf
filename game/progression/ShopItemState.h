// The state of one shop item as the shop shows it.
#pragma once
#include <cstdint>

namespace game {

enum class ShopItemState : int32_t {
  InUse = 0,   // worn
  CanUse = 1,  // unlocked, not worn
  Lock = 2,    // locked
};

}  // namespace game
