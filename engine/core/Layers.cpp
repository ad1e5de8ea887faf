/*
 * Hands out layer numbers from one table shared by the whole program. Looking up a name can claim
 * a slot, and GetMask does so for each new name it is given.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

// The search for the name ends before any slot is claimed, so a name never gets two numbers.
int LayerMask::NameToLayer(std::string_view name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  for (int i = 1; i < 32; ++i)
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  Log::Error("no free layer for " + std::string(name));
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Names on layers 0 and 3 give 1 | 8 = 9; a name that finds no free layer adds no bit.
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
