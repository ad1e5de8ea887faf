#include "engine/render/RenderResources.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/log/Log.h"

namespace engine::render {
namespace {

std::filesystem::path AssetsRoot() {
  if (const char* env = std::getenv("RUNNER_ASSETS")) return env;
  return RUNNER_DEFAULT_ASSETS;
}

template <class T>
std::shared_ptr<T> LoadCached(std::string_view path, std::initializer_list<const char*> extensions) {
  static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<T> value;
  bool found = false;
  for (const char* ext : extensions) {
    std::filesystem::path file = AssetsRoot() / (std::string(path) + ext);
    if (std::filesystem::exists(file)) {
      value = T::LoadFromFile(file);
      found = true;
      break;
    }
  }
  if (!found) Log::Error("render: no resource at " + std::string(path));
  cache.emplace(std::string(path), value);
  return value;
}

}  // namespace

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
  return LoadCached<Material>(path, {".mat.json", ".json"});
}

std::shared_ptr<const Mesh> LoadMesh(std::string_view nameOrPath) {
  if (auto primitive = Mesh::Primitive(nameOrPath)) return primitive;
  return LoadCached<Mesh>(nameOrPath, {".gltf", ".glb"});
}

}  // namespace engine::render
