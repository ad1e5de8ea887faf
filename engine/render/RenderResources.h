// Where the renderer's components get their resources: materials, sprites
// and meshes by resource path, through the shared resource cache.
#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

std::shared_ptr<Material> LoadMaterial(std::string_view path);
// A primitive by its name, otherwise a glTF resource.
std::shared_ptr<const Mesh> LoadMesh(std::string_view nameOrPath);

}  // namespace engine::render
