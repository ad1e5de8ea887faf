/*
 * Turns resource paths into files under one assets root and loads them as text, parsed JSON or
 * typed objects. Find is the gate for lookups by path: it checks the path's form, tries the
 * extensions of the kind in order and confirms that the file really lies inside the root. LoadJson
 * and the typed Load look in their caches before calling Find, so a cached asset costs no file
 * access. The root, the JSON documents and the resolved folders share one static State, the typed
 * objects have a map of their own, and ClearCache empties all the caches together.
 */
#include "engine/resources/Resources.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <set>

#include "engine/log/Log.h"
#include "engine/resources/FastJson.h"

#ifndef ENGINE_DEFAULT_ASSETS
// A relative path, so it is resolved against the working directory.
#define ENGINE_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

// The order is the priority in Find: with both "a.txt" and "a.tsv" present, the text "a" is the
// .txt file.
constexpr std::array<std::string_view, 4> TEXT_EXTENSIONS{".txt", ".tsv", ".json", ".bytes"};
constexpr std::array<std::string_view, 1> TEMPLATE_EXTENSIONS{".json"};
constexpr std::array<std::string_view, 1> SCENE_EXTENSIONS{".scene.json"};
constexpr std::array<std::string_view, 1> MATERIAL_EXTENSIONS{".mat.json"};
constexpr std::array<std::string_view, 1> SPRITE_EXTENSIONS{".png"};
constexpr std::array<std::string_view, 2> AUDIO_EXTENSIONS{".wav", ".ogg"};
constexpr std::array<std::string_view, 1> FONT_EXTENSIONS{".ttf"};
constexpr std::array<std::string_view, 2> MESH_EXTENSIONS{".gltf", ".glb"};

// Names that end like this belong to the kinds with a compound extension.
constexpr std::array<std::string_view, 2> COMPOUND_STEMS{".scene", ".mat"};

struct State {
  fs::path root = ENGINE_DEFAULT_ASSETS;
  std::optional<fs::path> canonicalRoot;  // computed on first use
  // A null pointer records a file that was found but could not be read or parsed.
  std::map<std::pair<ResourceKind, std::string>, std::unique_ptr<nlohmann::json>, std::less<>> json;
  // The real location of each folder a file was found in: a file's own path is
  // then checked with one lstat instead of one per step of its path.
  std::map<fs::path, fs::path> realFolders;
};

State& S() {
  static State state;
  return state;
}

void LogRefused(std::string_view path) { Log::Error("Resources: refused path \"" + std::string(path) + "\""); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A ".json" file named "x.scene.json" is a scene, not a template or a text.
bool TakenByCompoundKind(std::string_view stem, std::string_view extension, ResourceKind kind) {
  // For the stem "Main.scene" and the kind Text, ".json" is passed over while "Main.scene.txt"
  // would still count as a text.
  if (extension != ".json" || (kind != ResourceKind::Text && kind != ResourceKind::Template)) return false;
  for (std::string_view compound : COMPOUND_STEMS)
    if (EndsWith(stem, compound)) return true;
  return false;
}

// A failure is not remembered, so a root folder that appears later is picked up by the next call.
const fs::path* CanonicalRoot() {
  State& s = S();
  if (!s.canonicalRoot) {
    std::error_code ec;
    fs::path canonical = fs::canonical(s.root, ec);
    if (ec) return nullptr;
    s.canonicalRoot = canonical;
  }
  return &*s.canonicalRoot;
}

const fs::path* RealFolder(const fs::path& folder) {
  auto& folders = S().realFolders;
  if (auto it = folders.find(folder); it != folders.end()) return &it->second;
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  if (ec) return nullptr;
  // Map nodes do not move when others are added, so the returned pointer holds until ClearCache.
  return &folders.emplace(folder, std::move(real)).first->second;
}

// Where file really is, symlinks followed: a file that is no link is where its
// folder really is.
std::optional<fs::path> RealPath(const fs::path& file, fs::file_status status) {
  std::error_code ec;
  if (fs::is_symlink(status)) {
    fs::path real = fs::canonical(file, ec);
    return ec ? std::nullopt : std::optional<fs::path>(std::move(real));
  }
  // A bare file name has an empty parent path, which canonical cannot resolve; "." stands for the
  // same folder.
  const fs::path* folder = RealFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
  return folder ? std::optional<fs::path>(*folder / file.filename()) : std::nullopt;
}

// The real location of file lies inside the root.
bool InsideRoot(const fs::path& file, fs::file_status status) {
  const fs::path* root = CanonicalRoot();
  if (!root) return false;
  std::optional<fs::path> real = RealPath(file, status);
  if (!real) return false;
  // Compared step by step, not as a string prefix. With the root /g/assets, /g/assets/a/b.png
  // gives "a/b.png", while /g/assets2/x gives "../assets2/x" and is refused. An empty result means
  // that no relative path exists.
  fs::path rel = real->lexically_relative(*root);
  return !rel.empty() && *rel.begin() != "..";
}

bool InsideRoot(const fs::path& file) {
  std::error_code ec;
  // symlink_status does not follow a link, so RealPath can still see that the file is one.
  return InsideRoot(file, fs::symlink_status(file, ec));
}

// A regular file opened for reading, with its size, closed however the read
// ends; not open when the file is missing, is no regular file or is larger
// than MAX_FILE_BYTES.
class OpenFile {
 public:
  explicit OpenFile(const fs::path& file) {
    // A device or a FIFO never ends, and a directory is no file.
    // Opened without waiting, so a FIFO is refused below instead of blocking here.
    fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    // Asked of the open descriptor, not the path, so the type and size belong to the very file
    // that will be read.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= Resources::MAX_FILE_BYTES) {
      size = static_cast<size_t>(info.st_size);
      return;
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd = -1;
  size_t size = 0;
};

// Reads of the size the file had when opened: a file that shrank since ends
// where its bytes do.
std::string ReadAll(const OpenFile& open) {
  std::string text(open.size, '\0');
  size_t got = 0;
  while (got < text.size()) {
    // read may give fewer bytes than asked for, hence the loop; EINTR means that a signal came
    // before any byte did, so the call is repeated.
    const ssize_t n = ::read(open.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

// view points into the text beside it. A short string keeps its characters inside the object, so
// moving or copying this struct would leave view pointing at the old one.
struct OwnedText {
  std::string text;
  std::string_view view;
};

}  // namespace

Resources::SharedText Resources::ShareText(std::string text) {
  auto owned = std::make_shared<OwnedText>();
  owned->text = std::move(text);
  // Set only after text has reached its final place on the heap.
  owned->view = owned->text;
  // The aliasing constructor: the pointer leads to view, but the count it holds keeps the whole
  // OwnedText alive.
  return SharedText(owned, &owned->view);
}

namespace {

#ifndef __EMSCRIPTEN__
// Owns the mapping: the pages go away with the last SharedText that refers to them.
struct MappedText {
  void* base = nullptr;
  size_t size = 0;
  std::string_view view;
  ~MappedText() { ::munmap(base, size); }
};

// The page cache's own pages, mapped in: no copy, and no fresh page of the
// heap to fault in for each 4 kB of a large file (a controller's 600 kB).
Resources::SharedText Map(const OpenFile& open) {
  // The mapping outlives the descriptor, so OpenFile may close the file as soon as ReadText
  // returns. On failure the null result makes ReadText copy the file instead.
  void* base = ::mmap(nullptr, open.size, PROT_READ, MAP_PRIVATE, open.fd, 0);
  if (base == MAP_FAILED) return nullptr;
  auto mapped = std::make_shared<MappedText>();
  mapped->base = base;
  mapped->size = open.size;
  mapped->view = std::string_view(static_cast<const char*>(base), open.size);
  return Resources::SharedText(mapped, &mapped->view);
}
#endif

}  // namespace

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
  const OpenFile open(file);
  if (open.fd < 0) return std::nullopt;
  return ReadAll(open);
}

Resources::SharedText Resources::ReadText(const fs::path& file) {
  const OpenFile open(file);
  if (open.fd < 0) return nullptr;
#ifndef __EMSCRIPTEN__
  // This threshold also keeps empty files away from mmap, which refuses a length of zero.
  if (open.size >= MAP_FILE_BYTES)
    if (SharedText mapped = Map(open)) return mapped;
#endif
  return ShareText(ReadAll(open));
}

void Resources::SetRoot(const fs::path& root) {
  State& s = S();
  s.root = root;
  // Both the resolved root and the cached assets belong to the old root and must go with it.
  s.canonicalRoot.reset();
  ClearCache();
}

const fs::path& Resources::Root() { return S().root; }

std::span<const std::string_view> Resources::Extensions(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Text: return TEXT_EXTENSIONS;
    case ResourceKind::Template: return TEMPLATE_EXTENSIONS;
    case ResourceKind::Scene: return SCENE_EXTENSIONS;
    case ResourceKind::Material: return MATERIAL_EXTENSIONS;
    case ResourceKind::Sprite: return SPRITE_EXTENSIONS;
    case ResourceKind::AudioClip: return AUDIO_EXTENSIONS;
    case ResourceKind::Font: return FONT_EXTENSIONS;
    case ResourceKind::Mesh: return MESH_EXTENSIONS;
  }
  return {};
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  if (fs::path(path).has_root_name()) return false;
  size_t start = 0;
  // The "<=" lets the loop run once more after a trailing slash: for "a/" start becomes 2, the
  // size, and the empty step found there is refused. Without a trailing slash, start ends at size
  // + 1.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view step = path.substr(start, slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Find(std::string_view path, ResourceKind kind) {
  if (!IsValidPath(path)) {
    LogRefused(path);
    return std::nullopt;
  }
  for (std::string_view extension : Extensions(kind)) {
    if (TakenByCompoundKind(path, extension, kind)) continue;
    fs::path file = S().root / (std::string(path) + std::string(extension));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    // A plain file passes on the one status already taken; only a symlink costs a second look, at
    // what it points to.
    if (!fs::is_regular_file(status) && !(fs::is_symlink(status) && fs::is_regular_file(file, ec))) continue;
    // A file outside the root ends the search; later extensions are not tried.
    if (!InsideRoot(file, status)) {
      LogRefused(path);
      return std::nullopt;
    }
    return file;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, ResourceKind kind) { return Find(path, kind).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::optional<fs::path> file = Find(path, ResourceKind::Text);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, std::string_view resourcePath) {
  nlohmann::json plain;
  // A false result says only that the text is not in the plain form, so nothing is logged until
  // the full parser has had its turn.
  if (detail::FastParseJson(text, plain)) return plain;
  try {
    return nlohmann::json::parse(text, nullptr, true, true);  // comments allowed
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("Resources: bad JSON in \"" + std::string(resourcePath) + "\" at byte " + std::to_string(e.byte));
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Well-formed text the parser still refuses, such as a number beyond a double (1e400).
    Log::Error("Resources: bad JSON in \"" + std::string(resourcePath) + "\": " + e.what());
    return std::nullopt;
  }
}

std::string Resources::NameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const nlohmann::json* Resources::LoadJson(std::string_view path, ResourceKind kind) {
  auto& cache = S().json;
  std::pair<ResourceKind, std::string> key{kind, std::string(path)};
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::optional<fs::path> file = Find(path, kind);
  // Not cached, so a file added later is found by the next call.
  if (!file) return nullptr;
  SharedText text = ReadText(*file);
  std::optional<nlohmann::json> parsed = text ? ParseJson(*text, path) : std::nullopt;
  // The slot is made even when parsing failed. It stays null, and later calls return that null
  // without reading the file or logging again.
  auto& slot = cache[key];
  if (parsed) slot = std::make_unique<nlohmann::json>(std::move(*parsed));
  return slot.get();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, ResourceKind kind) {
  if (!folder.empty() && !IsValidPath(folder)) {
    LogRefused(folder);
    return {};
  }
  fs::path dir = folder.empty() ? S().root : S().root / std::string(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {};
  // A folder reached through a symlink may lie outside the root even though its path is well
  // formed.
  if (!folder.empty() && !InsideRoot(dir)) {
    LogRefused(folder);
    return {};
  }
  std::set<std::string> names;
  // If the folder cannot be opened, ec is set and the iterator equals the end, so the list comes
  // out empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    std::error_code statEc;
    if (!entry.is_regular_file(statEc)) continue;
    std::string file = entry.path().filename().string();
    for (std::string_view extension : Extensions(kind)) {
      // A file called just ".json" would have an empty name, so something must stand before the
      // extension.
      if (file.size() <= extension.size() || !EndsWith(file, extension)) continue;
      std::string stem = file.substr(0, file.size() - extension.size());
      // For "Main.scene.json" the kind Template sees the stem "Main.scene" and passes, while the
      // kind Scene lists "Main". The root is checked for each entry because is_regular_file
      // follows symlinks.
      if (TakenByCompoundKind(stem, extension, kind) || !InsideRoot(entry.path())) continue;
      // The set sorts the names and joins duplicates: "a.txt" and "a.tsv" are listed once, as "a".
      names.insert(stem);
      break;
    }
  }
  return {names.begin(), names.end()};
}

void Resources::ClearCache() {
  // Frees the documents, so pointers from LoadJson dangle after this; typed objects live on while
  // someone shares them.
  S().json.clear();
  S().realFolders.clear();
  TypedCache().clear();
}

// One map for every T that Load is used with. The type in the key is what makes the cast back from
// void correct.
std::map<Resources::CacheKey, std::shared_ptr<void>, Resources::CacheKeyLess>& Resources::TypedCache() {
  static std::map<CacheKey, std::shared_ptr<void>, CacheKeyLess> cache;
  return cache;
}

// True with a null out means that an earlier load failed, which Load must tell apart from a path
// not yet tried.
bool Resources::TypedCacheHas(const CacheLookup& key, std::shared_ptr<void>& out) {
  auto& cache = TypedCache();
  auto it = cache.find(key);
  if (it == cache.end()) return false;
  out = it->second;
  return true;
}

}  // namespace engine
