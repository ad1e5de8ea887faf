// Turns the game's short asset names into resource paths and loads them:
// tables, screens, templates, sprites and sounds. A miss logs its line and gives nothing.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

  std::string EditorFilePath;  // unused by the game
};

}  // namespace game
