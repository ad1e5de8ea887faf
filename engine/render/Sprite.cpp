#include "engine/render/Sprite.h"

#include <set>

#include "engine/log/Log.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  // The pixels are decoded by the renderer when it first draws the sprite: a
  // headless run never decodes any.
  Image image = Image::PeekPng(file);
  if (image.Empty()) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(resourcePath);
  sprite->name = Resources::NameOf(resourcePath);
  sprite->image = std::move(image);
  // A window's renderer has its workers decode it meanwhile; it is drawn soon.
  render::PictureDecoder::Start(sprite->image);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view path) {
  auto sprite = Resources::Load<Sprite>(path);
  if (!sprite) {
    // Once per path: a missing sprite drawn every frame would flood the log.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(path)).second)
      Log::Error("render: sprite \"" + std::string(path) + "\" not found");
  }
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromAtlas(std::string_view pack, std::string_view name) {
  return Find("Atlas/" + std::string(pack) + "/" + std::string(name));
}

}  // namespace engine
