// Named layers (up to 32) and masks made from their names. "Default" is 0;
// other names get the next free number the first time they are used.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when all 32 are taken
  static std::string LayerToName(int layer);      // "" for an unknown layer
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
