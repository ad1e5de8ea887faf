// Integer arithmetic of the stored counters that cannot overflow: a balance
// stops at the int32 limits instead of wrapping round.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::counters {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// to - from as the change in a message; wraps like the balance arithmetic would.
inline int32_t Delta(int32_t from, int32_t to) {
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace game::counters
