// What every fuzz target shares: a quiet log (the targets feed it junk on
// purpose, and writing every complaint would slow them to a crawl) and the
// input as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
