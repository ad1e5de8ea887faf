// Linked shader programs kept between runs in a file of the data directory,
// so that a second start does not compile them again. Each program is kept
// under a key made from the driver's name and version and the program's whole
// source; each entry carries a checksum of its bytes, checked when the file is
// read, and a driver that refuses a binary gets its program compiled again
// and the entry replaced. A file that is not one of these is ignored and
// written anew.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::render {

class ShaderCache {
 public:
  struct Binary {
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
  };

  // The cache's file; empty (the default) keeps no cache.
  static void SetFile(const std::filesystem::path& file);
  static bool Enabled();
  static uint64_t Key(std::string_view driver, std::string_view source);
  static std::optional<Binary> Find(uint64_t key);
  // Kept, and the file written again (through a temporary file, so a crash
  // never leaves half of one).
  static void Store(uint64_t key, Binary binary);
  static void Forget(uint64_t key);  // the driver refused it
};

}  // namespace engine::render
