/*
 * Loads materials and meshes through the resource cache and logs a path that gives nothing once
 * per kind and path. MaterialSlot builds on LoadMaterial: Get loads again when the path differs
 * from the one it last loaded for, and Set changes slot and path together so that the next Get
 * finds them equal.
 */
#include "engine/render/RenderResources.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine::render {
namespace {

void ReportOnce(const char* kind, std::string_view path) {
  static std::set<std::string, std::less<>> reported;
  std::string key = std::string(kind) + ":" + std::string(path);
  if (reported.insert(key).second) Log::Error("render: " + std::string(kind) + " \"" + std::string(path) + "\" not found");
}

}  // namespace

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
  auto m = Resources::Load<Material>(path);
  if (!m) ReportOnce("material", path);
  return m;
}

std::shared_ptr<const Mesh> LoadMesh(std::string_view nameOrPath) {
  if (auto primitive = Mesh::Primitive(nameOrPath)) return primitive;
  auto mesh = Resources::Load<Mesh>(nameOrPath);
  if (!mesh) ReportOnce("mesh", nameOrPath);
  return mesh;
}

const std::shared_ptr<Material>& MaterialSlot::Get(const std::string& path) {
  if (loadedFor_ != path) {
    // Noted before the load, so a missing material is not looked for again until the path changes.
    loadedFor_ = path;
    material_ = path.empty() ? nullptr : LoadMaterial(path);
  }
  return material_;
}

void MaterialSlot::Set(std::shared_ptr<Material> m, std::string& path) {
  // Set again to what it holds (a figure's skin, every step of a climb): the
  // path would come out the same, so it is not built.
  constexpr std::string_view PREFIX = "Material/";
  if (m && m == material_ && loadedFor_ == path && path.size() == PREFIX.size() + m->name.size() &&
      path.starts_with(PREFIX) && path.compare(PREFIX.size(), std::string::npos, m->name) == 0)
    return;
  material_ = std::move(m);
  path = material_ ? "Material/" + material_->name : "";
  // Without this the next Get would load by path and replace the material just set.
  loadedFor_ = path;
}

}  // namespace engine::render
