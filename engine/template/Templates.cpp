/*
 * Turns stored templates and live objects into new scene trees, and live trees back into JSON.
 * Instantiating and cloning share one sequence on a builder used for a single tree: build
 * inactive, rename the root, resolve references, then activate. Describing is separate: it walks
 * the live tree recursively and changes nothing.
 */
#include "engine/template/Templates.h"

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TreeBuilder.h"

namespace engine {

std::shared_ptr<const Template> Templates::Load(std::string_view path) { return Resources::Load<Template>(path); }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  std::shared_ptr<const Template> tmpl = Load(path);
  if (!tmpl) {
    Log::Error("Templates: missing template \"" + std::string(path) + "\"");
    return nullptr;
  }
  // The local shared pointer keeps the template alive until the build ends.
  return Instantiate(*tmpl, parent);
}

GameObject* Templates::Instantiate(const Template& tmpl, Transform* parent) {
  detail::TreeBuilder builder;
  bool active = true;
  GameObject* root = builder.Build(tmpl.Json(), parent, &tmpl, tmpl.Name(), active);
  if (!root) return nullptr;
  // Renamed before activation, so hooks already see the final name. Reference paths start below
  // the root, so the rename breaks none.
  root->SetName(tmpl.Name() + "(Clone)");
  builder.ResolveRefs();
  detail::TreeBuilder::Activate(root, active);
  // Comes last because the builder reads the tree by reference, and this may discard it.
  tmpl.ReleaseTree();
  return root;
}

GameObject* Templates::Clone(const GameObject& source, Transform* parent) {
  detail::TreeBuilder builder;
  bool active = true;
  GameObject* root = builder.Copy(source, parent, active);
  // Suffixes pile up: cloning "Crate(Clone)" gives "Crate(Clone)(Clone)".
  root->SetName(source.Name() + "(Clone)");
  builder.ResolveRefs();
  detail::TreeBuilder::Activate(root, active);
  return root;
}

namespace {

nlohmann::json DescribeComponent(const Component& c) {
  nlohmann::json out = nlohmann::json::object();
  const ComponentType* type = ComponentRegistry::Find(c.TypeName());
  out["type"] = type ? type->className : std::string("(unregistered)");
  // Written only when false, so a missing key means enabled.
  if (!c.Enabled()) out["enabled"] = false;
  if (type) out["fields"] = ComponentRegistry::WriteFields(*type, c);
  return out;
}

nlohmann::json DescribeLayer(int layer) {
  // A layer without a name is written as its number, which templates also accept.
  std::string name = LayerMask::LayerToName(layer);
  return name.empty() ? nlohmann::json(layer) : nlohmann::json(name);
}

}  // namespace

nlohmann::json Templates::Describe(const GameObject& object) {
  const Transform* t = object.GetTransform();
  nlohmann::json out = nlohmann::json::object();
  out["name"] = object.Name();
  out["active"] = object.ActiveSelf();
  out["tag"] = object.Tag();
  out["layer"] = DescribeLayer(object.Layer());
  out["position"] = t->LocalPosition();
  out["rotation"] = t->LocalRotation();
  out["scale"] = t->LocalScale();
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : object.Components()) components.push_back(DescribeComponent(*c));
  out["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < t->ChildCount(); ++i) {
    const GameObject* child = t->GetChild(i)->GetGameObject();
    // Objects awaiting end-of-frame destruction can still be attached, so they are left out with
    // their subtrees.
    if (!child->IsDestroying()) children.push_back(Describe(*child));
  }
  out["children"] = std::move(children);
  return out;
}

}  // namespace engine
