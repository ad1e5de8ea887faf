/*
 * Turns the mesh and material paths into loaded resources when they are asked for, and keeps the
 * renderer in the drawn list, through its slot, from enabling until disabling or destruction.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/core/DrawnList.h"
#include "engine/render/RenderResources.h"

namespace engine {

void to_json(nlohmann::json& j, const ColourOverride& c) {
  if (c.set)
    to_json(j, c.value);
  else
    j = nullptr;
}

void from_json(const nlohmann::json& j, ColourOverride& c) {
  if (j.is_null()) {
    c = {};
    return;
  }
  c.set = true;
  from_json(j, c.value);
}

REGISTER_COMPONENT(MeshRenderer, Field("mesh", &MeshRenderer::mesh), Field("material", &MeshRenderer::material),
                   Field("colour", &MeshRenderer::colour));

MeshRenderer::~MeshRenderer() { DrawnList<MeshRenderer>::Leave(drawnSlot_); }

void MeshRenderer::OnEnable() { DrawnList<MeshRenderer>::Join(this, drawnSlot_); }

void MeshRenderer::OnDisable() { DrawnList<MeshRenderer>::Leave(drawnSlot_); }

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() {
  // The second test covers a first call with an empty path, which equals the initial
  // meshLoadedFor_. A failed load sets meshMissing_, so it is not tried again until the path
  // changes.
  if (meshLoadedFor_ != mesh || (!mesh_ && !meshMissing_)) {
    meshLoadedFor_ = mesh;
    mesh_ = render::LoadMesh(mesh);
    meshMissing_ = !mesh_;
  }
  return mesh_;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() { return material_.Get(material); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) { material_.Set(std::move(m), material); }

void MeshRenderer::SetMaterial(const std::string& path) { material = path; }

Color MeshRenderer::EffectiveColour() {
  // A set override returns first, so the material is not fetched for it.
  if (colour.set) return colour.value;
  if (const auto& m = GetMaterial()) return m->colour;
  return Color::White();
}

}  // namespace engine
