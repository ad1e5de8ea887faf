// A picture for the user interface and for textured materials: one PNG per
// sprite, found by its resource path ("Atlas/Icons/star").
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

namespace engine {

class Sprite {
 public:
  static constexpr ResourceKind kKind = ResourceKind::Sprite;

  std::string path;  // the resource path it was loaded from
  std::string name;  // the last step of the path
  Image image;

  int Width() const { return image.width; }
  int Height() const { return image.height; }

  // Null when the file is not a PNG (the image loader logs why). Only the
  // file's header is read: image holds the size, its pixels let go (see Image).
  static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
  // The sprite at a resource path, cached. A missing one logs
  // `render: sprite "<path>" not found` once and gives null.
  static std::shared_ptr<Sprite> Find(std::string_view path);
  // The sprite <name> of the atlas <pack>: "Atlas/<pack>/<name>".
  static std::shared_ptr<Sprite> FromAtlas(std::string_view pack, std::string_view name);
};

}  // namespace engine
