// Integer arithmetic of the stored counters that cannot overflow: a balance
// stops at the int32 limits instead of wrapping round.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::counters {

// The nearest int32 to a wider result.
inline int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturate(static_cast<int64_t>(a) + b); }

// to - from as the change in a message; wraps like the balance arithmetic would.
inline int32_t Delta(int32_t from, int32_t to) {
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace game::counters
