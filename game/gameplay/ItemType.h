// The two sides of a track pick-up; stored in level templates and sent in
// TransValueChange.
#pragma once
#include <cstdint>

namespace game {

enum class ItemType : int32_t {
  Angel = 0,
  Demon = 1,
};

}  // namespace game
