// The side of a coin: angel gold or demon gold.
#pragma once
#include <cstdint>

namespace game {

enum class CoinType : int32_t {
  Angel = 0,
  Demon = 1,
};

}  // namespace game
