// Turns the game's short asset names into resource paths and loads them:
// tables, screens, templates, sprites and sounds. A miss logs its line and gives nothing.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "game/frame/Singleton.h"

namespace game {

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";

  // Called with the table's text, or with nothing when it is missing.
  using RefDataCallback = std::function<void(std::optional<std::string> text)>;

  void Init();
  void Clear() {}

  // "refdata/" + name as text; logs "Failed Load_RefData from " + path when
  // missing; callback is called in every case.
  void Load_RefData(const std::string& name, const RefDataCallback& callback);

  // Stored templates; null when missing (each logs its own line).
  std::shared_ptr<const engine::Template> Load_UI(const std::string& name);        // "ui/Win_" + name
  std::shared_ptr<const engine::Template> Load_UIPrefab(const std::string& name);  // "ui/Prefab/" + name
  std::shared_ptr<const engine::Template> Load_Prefab(const std::string& name);    // "Prefab/" + name
  std::shared_ptr<const engine::Template> Load_Avatar(const std::string& name);    // "Atlas/Avatar/" + name
  std::shared_ptr<const engine::Template> Load_Anim(const std::string& name);      // "Atlas/Anim/" + name
  // "Atlas/{pack}/{name}"; logs "Load_UISprite: sprite = " + path + ", failed!".
  std::shared_ptr<engine::Sprite> Load_UISprite(const std::string& pack, const std::string& name);
  // "Sound/" + name; logs "Failed Load_Music from " + path.
  std::shared_ptr<engine::AudioClip> Load_Music(const std::string& name);
  // Logs the warning "Load_Scene : " + name, then loads the scene by its resource path.
  bool Load_Scene(const std::string& name);

  // An asset of kind T (anything Resources::Load knows) at path + "/" + name;
  // logs "Failed Load_Asset from " + that path when missing.
  template <class T>
  std::shared_ptr<T> Load_Asset(const std::string& path, const std::string& name) {
    std::string full = path + "/" + name;
    std::shared_ptr<T> asset = engine::Resources::Load<T>(full);
    if (!asset) LogFailure("Failed Load_Asset from ", full);
    return asset;
  }

  // File helpers for tools; the game itself does not call them. Directories
  // are created as needed; a failure logs and gives false or nothing.
  static bool SaveTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& utf8);  // name.dp
  static std::vector<std::string> ReadTextFileLines(const std::filesystem::path& file);
  static bool SavePngFile(const std::filesystem::path& dir, const std::string& name, const engine::Image& image);  // name.png
  static engine::Image LoadPngFile(const std::filesystem::path& file);  // empty when unreadable
  static std::vector<std::filesystem::path> ListTextFiles(const std::filesystem::path& dir);   // the .dp files, sorted
  static std::vector<std::filesystem::path> ListImageFiles(const std::filesystem::path& dir);  // .png and .jpg, sorted

  std::string EditorFilePath;  // the assets root + "/Editor" with backslashes after Init; unused by the game

 private:
  static void LogFailure(std::string_view what, const std::string& path);
};

}  // namespace game
