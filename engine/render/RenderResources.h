// Where the renderer's components get their resources: materials and meshes
// by resource path, through the shared resource cache.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// A missing material logs `render: material "<path>" not found` once and gives null.
std::shared_ptr<Material> LoadMaterial(std::string_view path);
// A primitive by its name, otherwise a glTF resource (.gltf or .glb under the
// assets root); a missing one logs `render: mesh "<path>" not found` once.
std::shared_ptr<const Mesh> LoadMesh(std::string_view nameOrPath);

// A component's material that follows its path field: loaded again only when the
// path has changed since, or set directly, which points the path at it.
class MaterialSlot {
 public:
  const std::shared_ptr<Material>& Get(const std::string& path);  // null for "" or a missing one
  // Holds m and sets path to "Material/<its name>" ("" for null).
  void Set(std::shared_ptr<Material> m, std::string& path);

 private:
  std::shared_ptr<Material> material_;
  std::string loadedFor_;
};

}  // namespace engine::render
