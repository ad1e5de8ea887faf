// Lookup of the game's packaged assets by slash-separated path without
// extension and by kind, with the caches that keep each asset loaded once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a resource path names; each kind has its file extensions, tried in order:
//   Text      .txt .tsv .json .bytes
//   Template  .json
//   Scene     .scene.json
//   Material  .mat.json
//   Sprite    .png
//   AudioClip .wav .ogg
//   Font      .ttf
//   Mesh      .gltf .glb
// A ".scene.json" or ".mat.json" file is never a Text or a Template.
enum class ResourceKind { Text, Template, Scene, Material, Sprite, AudioClip, Font, Mesh };

// Resource paths are canonical: relative, slash-separated, without extension,
// with no empty, "." or ".." step and no backslash ("Prefab/Props/Crate_12").
// Anything else (an absolute path, "../x", "a/./b", "a//b", "") is refused, as
// is a file whose real location (symlinks followed) lies outside the root.
// A refusal writes one line, `Resources: refused path "<path>"`, and yields
// nothing. Refusing "a/./b" keeps one cache entry per asset.
//
// A missing resource yields nothing without a log line; the caller logs its own.
// Main thread only.
class Resources {
 public:
  // The assets root; ENGINE_DEFAULT_ASSETS until set. Setting it clears the caches.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  static std::span<const std::string_view> Extensions(ResourceKind kind);
  // The file for path and kind, or nothing (missing or refused).
  static std::optional<std::filesystem::path> Find(std::string_view path, ResourceKind kind);
  static bool Exists(std::string_view path, ResourceKind kind);  // like Find, for a yes/no
  // The whole text of a Text resource (not cached).
  static std::optional<std::string> LoadText(std::string_view path);
  // The parsed document, cached; a parse error is logged once,
  // `Resources: bad JSON in "<path>" at byte <n>`, and gives nullptr from then on.
  // The pointer stays valid until ClearCache or SetRoot.
  static const nlohmann::json* LoadJson(std::string_view path, ResourceKind kind);

  // Typed assets that other modules define. T provides
  //   static constexpr ResourceKind kKind;
  //   static std::shared_ptr<T> LoadFromFile(const std::filesystem::path& file);
  // or LoadFromFile(file, std::string_view resourcePath) when it wants the path.
  // The same path gives the same object until ClearCache; a missing file gives
  // nullptr (not remembered), a file that T failed to load gives nullptr (remembered).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path);

  // Resource names (no extension, sorted) of the files of kind directly in
  // folder ("" for the root); nothing for a refused or missing folder.
  static std::vector<std::string> ListFolder(std::string_view folder, ResourceKind kind);

  static void ClearCache();

  // Shared JSON parsing for typed loaders: logs the bad-JSON line for
  // resourcePath and returns nothing on a parse error.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view resourcePath);
  // The path is canonical (see above); false without a log line.
  static bool IsValidPath(std::string_view path);
  // The last step of a resource path, its name: "Prefab/Crate" -> "Crate".
  static std::string NameOf(std::string_view path);
  // The whole of a file, byte for byte; nothing, without a log line, when it
  // cannot be read, is not a regular file or is larger than MAX_FILE_BYTES.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  static constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;  // far above any content file
  // The same bytes, shared by their readers and valid while any holds them.
  // A file of MAP_FILE_BYTES or more is mapped instead of copied, so it must
  // not shrink while held (assets do not change under a running game).
  using SharedText = std::shared_ptr<const std::string_view>;
  static SharedText ReadText(const std::filesystem::path& file);
  static SharedText ShareText(std::string text);  // text held the same way
  static constexpr size_t MAP_FILE_BYTES = 64u << 10;

 private:
  using CacheKey = std::pair<std::type_index, std::string>;
  using CacheLookup = std::pair<std::type_index, std::string_view>;
  // By type, then path; a lookup by a path view makes no string (sprites are
  // looked up for every image drawn, every frame).
  struct CacheKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  static std::map<CacheKey, std::shared_ptr<void>, CacheKeyLess>& TypedCache();
  static bool TypedCacheHas(const CacheLookup& key, std::shared_ptr<void>& out);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
  const std::type_index type(typeid(T));
  std::shared_ptr<void> cached;
  if (TypedCacheHas({type, path}, cached)) return std::static_pointer_cast<T>(cached);
  std::optional<std::filesystem::path> file = Find(path, T::kKind);
  if (!file) return nullptr;
  std::shared_ptr<T> loaded;
  if constexpr (requires { T::LoadFromFile(*file, path); })
    loaded = T::LoadFromFile(*file, path);
  else
    loaded = T::LoadFromFile(*file);
  TypedCache()[CacheKey{type, std::string(path)}] = loaded;
  return loaded;
}

}  // namespace engine
