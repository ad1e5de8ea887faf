/*
 * Hands out one placeholder image per target name and uses its address as the identity that leads
 * back to the name.
 */
#include "engine/render/RenderTarget.h"

#include <map>
#include <memory>

#include "engine/render/Camera.h"

namespace engine::render {
namespace {

struct Target {
  std::string name;
  Image image;
};

std::map<std::string, std::unique_ptr<Target>, std::less<>>& Targets() {
  // Entries are never erased and each Target has its own heap allocation, so image pointers given
  // out stay valid.
  static std::map<std::string, std::unique_ptr<Target>, std::less<>> targets;
  return targets;
}

}  // namespace

const Image* RenderTargetImage(std::string_view name) {
  auto& targets = Targets();
  auto it = targets.find(name);
  if (it == targets.end())
    it = targets.emplace(std::string(name), std::make_unique<Target>(Target{std::string(name), Image::Make(1, 1)})).first;
  return &it->second->image;
}

const std::string* RenderTargetName(const Image* image) {
  for (auto& [name, target] : Targets())
    if (&target->image == image) return &target->name;
  return nullptr;
}

bool HasRenderTarget(std::string_view name) {
  // Without this, a camera with an empty targetTexture would match.
  if (name.empty()) return false;
  for (Camera* camera : Camera::AllCameras())
    if (camera->targetTexture == name) return true;
  return false;
}

}  // namespace engine::render
