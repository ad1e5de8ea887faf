/*
 * Turns short asset names into resource paths and loads them, and reads, writes and lists plain
 * files on disk. The template, sprite and music loaders log a failed load with its full path and
 * still return the null result, so callers must check it. Load_RefData hands its text to a
 * callback instead. On the disk side, saving creates the folder first and listing returns sorted
 * paths.
 */
#include "game/frame/LocalAssetMgr.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"
#include "engine/template/Templates.h"

namespace game {

void LocalAssetMgr::Init() {
  EditorFilePath = engine::Resources::Root().generic_string() + "/Editor";
  // Runs after the join, so the root's own slashes change too: "C:/Game/Data" ends up as
  // "C:\Game\Data\Editor".
  std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\');
}

// The callback runs before this returns, on failure as well, when it receives an empty optional.
// With a null callback the load and its error line still happen.
void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) {
  std::string path = std::string(basic_refdata) + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error("Failed Load_RefData from " + path);
  if (callback) callback(std::move(text));
}

namespace {
// failure is the text put directly before the path in the error line, so it has to end with its
// own space.
std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path, std::string_view failure) {
  auto tmpl = engine::Templates::Load(path);
  if (!tmpl) engine::Log::Error(std::string(failure) + path);
  return tmpl;
}
}  // namespace

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(const std::string& name) {
  // The name "Shop" becomes "Win_Shop" under basic_ui.
  return LoadTemplate(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(const std::string& name) {
  // No basic_ui prefix here, unlike Load_UIPrefab: "Coin" gives "Prefab/Coin".
  return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Avatar(const std::string& name) {
  return LoadTemplate("Atlas/Avatar/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Anim(const std::string& name) {
  return LoadTemplate("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

std::shared_ptr<engine::Sprite> LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
  std::string path = "Atlas/" + pack + "/" + name;
  auto sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
  return sprite;
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = std::string(basic_music) + name;
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

bool LocalAssetMgr::Load_Scene(const std::string& name) {
  // Written on every call, not just on failure; the result below is what tells whether the load
  // worked.
  engine::Log::Warning("Load_Scene : " + name);
  return engine::Scenes::Load(name);
}

namespace {
bool MakeDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Tests ec rather than the return value, because create_directories returns false without an
  // error when the folder already exists.
  if (ec) engine::Log::Error("LocalAssetMgr: cannot create " + dir.string() + ": " + ec.message());
  return !ec;
}

std::vector<std::filesystem::path> ListWith(const std::filesystem::path& dir, std::initializer_list<const char*> exts) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec passed in, a folder that is missing or cannot be opened gives an empty list instead of
  // an exception, and nothing is logged.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    // The match is exact and includes the dot, so "a.PNG" is not found by ".png".
    for (const char* ext : exts)
      if (entry.path().extension() == ext) files.push_back(entry.path());
  }
  // The directory iterator promises no order, so sorting gives the same list on each run.
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

bool LocalAssetMgr::SaveTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& utf8) {
  if (!MakeDir(dir)) return false;
  // Binary mode keeps "\n" as it is on Windows too; an existing file of that name is replaced.
  std::ofstream out(dir / (name + ".dp"), std::ios::binary);
  out << utf8;
  // A failed open leaves the stream in a failed state as well, so this one test covers it.
  if (!out) engine::Log::Error("LocalAssetMgr: cannot write " + (dir / (name + ".dp")).string());
  return static_cast<bool>(out);
}

std::vector<std::string> LocalAssetMgr::ReadTextFileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("LocalAssetMgr: cannot read " + file.string());
    return lines;
  }
  for (std::string line; std::getline(in, line);) {
    // Accepts both line endings: "a\r\nb\n" gives "a" and "b", with no extra empty line for the
    // last newline. The empty test comes first because back() needs a character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool LocalAssetMgr::SavePngFile(const std::filesystem::path& dir, const std::string& name, const engine::Image& image) {
  // When the folder cannot be made, && stops here and no picture is written.
  return MakeDir(dir) && image.WritePng(dir / (name + ".png"));
}

engine::Image LocalAssetMgr::LoadPngFile(const std::filesystem::path& file) { return engine::Image::LoadPng(file); }

std::vector<std::filesystem::path> LocalAssetMgr::ListTextFiles(const std::filesystem::path& dir) {
  return ListWith(dir, {".dp"});
}

std::vector<std::filesystem::path> LocalAssetMgr::ListImageFiles(const std::filesystem::path& dir) {
  return ListWith(dir, {".png", ".jpg"});
}

void LocalAssetMgr::LogFailure(std::string_view what, const std::string& path) {
  // Joins the two with nothing between them, so what must bring its own separator.
  engine::Log::Error(std::string(what) + path);
}

}  // namespace game
