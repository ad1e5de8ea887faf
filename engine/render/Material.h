// How a surface looks: a colour, an optional texture, lit or unlit, opaque or
// transparent. Materials are resources ("Material/<name>", a .mat.json file).
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace engine {

// A .mat.json file:
//   { "colour": "8FD3FF", "texture": "Textures/cloud", "lit": true,
//     "transparent": false, "horizonColour": "FFFFFF" }
// Every key may be left out. "texture" is a sprite resource path. The sky
// shades from "colour" overhead to "horizonColour" at the horizon (the colour
// itself when it is absent).
class Material {
 public:
  static constexpr ResourceKind kKind = ResourceKind::Material;

  std::string name;          // the file's name without ".mat.json"
  Color colour = Color::White();
  std::string texture;       // "" for none
  bool lit = true;           // shaded by the light, or drawn in its own colour
  bool transparent = false;  // blended over what is behind it, drawn after the opaque
  Color horizonColour = Color::White();
  bool hasHorizonColour = false;

  // Unknown keys and wrong types are logged with the name and left at their defaults.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& json, std::string name);
  // Null (and a log line) when the file is missing or not JSON.
  static std::shared_ptr<Material> LoadFromFile(const std::filesystem::path& file);
  nlohmann::json ToJson() const;
};

}  // namespace engine
