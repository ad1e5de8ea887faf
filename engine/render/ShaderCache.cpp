/*
 * Keeps compiled shader binaries in memory by key, backed by one file. The file is read at the
 * first Find or Store, and a Store, or a Forget that removes something, rewrites it whole from
 * memory. With no file set, Find gives nothing and Store does nothing.
 */
#include "engine/render/ShaderCache.h"

#include <cstring>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine::render {
namespace {

// The file: MAGIC, then entries of key, format, size and checksum (8, 4, 4
// and 8 bytes, little-endian as written by this machine) and the bytes.
constexpr char MAGIC[8] = {'R', 'S', 'H', 'C', 'A', 'C', '0', '1'};
constexpr size_t ENTRY_HEADER = 24;
constexpr uint32_t MAX_BINARY_BYTES = 16u << 20;  // far above any program

// Passing an earlier result as hash carries the sum on over further bytes, as Key does.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

struct Cache {
  std::filesystem::path file;
  bool read = false;
  std::map<uint64_t, ShaderCache::Binary> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

template <class T>
T ReadAt(const std::string& bytes, size_t at) {
  T value;
  // Copied rather than cast, since binaries of any length leave later entries unaligned.
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

void ReadFile(Cache& c) {
  // Set before reading, so a file that is absent or refused is not tried again at every lookup.
  c.read = true;
  std::optional<std::string> bytes = Resources::ReadFile(c.file);
  if (!bytes) return;  // none yet
  if (bytes->size() < sizeof MAGIC || std::memcmp(bytes->data(), MAGIC, sizeof MAGIC) != 0) {
    Log::Warning("render: the shader cache " + c.file.string() + " is not one; it is written anew");
    return;
  }
  size_t at = sizeof MAGIC;
  // The first header is at 8 and its bytes at 32; with a size of 100 the next header is at 132.
  while (at + ENTRY_HEADER <= bytes->size()) {
    const auto key = ReadAt<uint64_t>(*bytes, at);
    const auto format = ReadAt<uint32_t>(*bytes, at + 8);
    const auto size = ReadAt<uint32_t>(*bytes, at + 12);
    const auto sum = ReadAt<uint64_t>(*bytes, at + 16);
    at += ENTRY_HEADER;
    // Without a believable size the next entry cannot be found, so reading ends and the entries
    // before it are kept. Subtracting from the total avoids an overflow in at + size.
    if (size > MAX_BINARY_BYTES || size > bytes->size() - at) break;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes->data()) + at;
    at += size;
    // The position has already moved past the bytes, so the entries after this one are still read.
    if (Fnv1a(data, size) != sum) continue;  // damaged: compiled again and replaced
    c.entries[key] = {format, std::vector<uint8_t>(data, data + size)};
  }
}

void WriteFile(const Cache& c) {
  std::filesystem::path temporary = c.file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(MAGIC, sizeof MAGIC);
    for (const auto& [key, binary] : c.entries) {
      const auto size = static_cast<uint32_t>(binary.bytes.size());
      const uint64_t sum = Fnv1a(binary.bytes.data(), binary.bytes.size());
      out.write(reinterpret_cast<const char*>(&key), sizeof key);
      out.write(reinterpret_cast<const char*>(&binary.format), sizeof binary.format);
      out.write(reinterpret_cast<const char*>(&size), sizeof size);
      out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
      out.write(reinterpret_cast<const char*>(binary.bytes.data()), size);
    }
    if (!out) {
      Log::Warning("render: cannot write the shader cache " + temporary.string());
      return;
    }
  }
  // The block above has closed the stream, and the old file stays in place until this rename
  // replaces it.
  std::error_code ec;
  std::filesystem::rename(temporary, c.file, ec);
  if (ec) Log::Warning("render: cannot write the shader cache " + c.file.string() + ": " + ec.message());
}

}  // namespace

void ShaderCache::SetFile(const std::filesystem::path& file) {
  Cache& c = TheCache();
  // Naming the same file again keeps what is loaded; another one drops the entries and the read
  // mark, so it is read on first use.
  if (c.file == file) return;
  c = Cache{};
  c.file = file;
}

bool ShaderCache::Enabled() { return !TheCache().file.empty(); }

uint64_t ShaderCache::Key(std::string_view driver, std::string_view source) {
  // The driver's hash seeds the source's, so the same source under another driver gets another
  // key.
  return Fnv1a(source.data(), source.size(), Fnv1a(driver.data(), driver.size()));
}

std::optional<ShaderCache::Binary> ShaderCache::Find(uint64_t key) {
  Cache& c = TheCache();
  if (c.file.empty()) return std::nullopt;
  if (!c.read) ReadFile(c);
  auto it = c.entries.find(key);
  if (it == c.entries.end()) return std::nullopt;
  return it->second;
}

void ShaderCache::Store(uint64_t key, Binary binary) {
  Cache& c = TheCache();
  if (c.file.empty() || binary.bytes.empty() || binary.bytes.size() > MAX_BINARY_BYTES) return;
  // The file is rewritten from memory alone, so storing before reading it would lose the entries
  // it already had.
  if (!c.read) ReadFile(c);
  c.entries[key] = std::move(binary);
  WriteFile(c);
}

void ShaderCache::Forget(uint64_t key) {
  Cache& c = TheCache();
  if (c.entries.erase(key)) WriteFile(c);
}

}  // namespace engine::render
