// Draws a mesh (a primitive or a glTF resource) with a material at its
// object's transform; an optional colour replaces the material's colour.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderResources.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

// A colour that is either set or not; null in a template means not set.
struct ColourOverride {
  bool set = false;
  Color value;
  bool operator==(const ColourOverride&) const = default;
};
void to_json(nlohmann::json& j, const ColourOverride& c);
void from_json(const nlohmann::json& j, ColourOverride& c);

class MeshRenderer : public Component {
 public:
  COMPONENT_TYPE();

  std::string mesh = "Box";  // "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane" or a glTF path
  std::string material;      // "Material/<name>"; "" draws plain white, lit
  ColourOverride colour;     // serialised as "colour": a colour, or null for the material's

  ~MeshRenderer() override;

  // The mesh and material, loaded on first use and cached until the paths change.
  const std::shared_ptr<const Mesh>& GetMesh();
  // Whether GetMesh has loaded (or missed) the mesh it names.
  bool MeshLoaded() const { return meshLoadedFor_ == mesh && (mesh_ || meshMissing_); }
  const std::shared_ptr<Material>& GetMaterial();
  // Replaces the material (its path follows the material's name).
  void SetMaterial(std::shared_ptr<Material> m);
  void SetMaterial(const std::string& path);
  void SetColour(const Color& c) { colour = {true, c}; }
  void ClearColour() { colour = {}; }
  Color EffectiveColour();  // the override, else the material's colour, else white

  void OnEnable() override;
  void OnDisable() override;

 private:
  int drawnSlot_ = -1;  // in the renderer's list of enabled mesh renderers
  std::shared_ptr<const Mesh> mesh_;
  std::string meshLoadedFor_;
  render::MaterialSlot material_;
  bool meshMissing_ = false;
};

}  // namespace engine
