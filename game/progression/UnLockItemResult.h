// What an attempt to unlock a shop item came to.
#pragma once
#include <cstdint>

namespace game {

enum class UnLockItemResult : int32_t {
  Unlocked = 0,  // it was not locked: nothing changed
  Fail = 1,      // its condition is not met
  Success = 2,   // unlocked, worn and, for a gold item, paid
};

}  // namespace game
