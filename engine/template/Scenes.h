// Scene switching: a scene file lists root objects in the template format;
// loading one replaces every root not kept across loads.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A scene file ("Scenes/Main" -> Scenes/Main.scene.json):
//   { "name": "Main", "settings": { ... }, "roots": [ { ...object... }, { "template": "Prefab/X" } ] }
// Roots keep their names (no "(Clone)"). "settings" is free-form data for
// the renderer and others (sky, fog), read through ActiveSettings().
class Scenes {
 public:
  // Destroys the current roots except those kept across loads, then builds
  // the scene's roots (all built before any is activated). A missing scene
  // logs `Scenes: missing scene "<path>"`, returns false and changes nothing.
  static bool Load(std::string_view path);
  static const std::string& ActiveName();  // "" before the first load
  static const nlohmann::json& ActiveSettings();  // an empty object when none
};

}  // namespace engine
