// Instantiation of stored templates into the scene, copies of live objects,
// and a JSON description of a live tree for tests and tools.
#pragma once
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/template/Template.h"

namespace engine {

// Building a copy: every object of the tree is created and every component
// made and given its fields first; then ObjectRef fields are resolved; then
// the tree is activated, so Awake and OnEnable run in tree order (an object's
// components in order, then its children) with the whole tree in place.
// Objects under an inactive parent or marked inactive wait for activation.
//
// Log lines (a problem skips that part and goes on):
//   Templates: missing template "<path>"
//   Templates: unknown component type "<type>" on "<object name>"
//   Templates: reference cycle through "<path>"
//   Templates: no object "<child path>" for <Class>.<field> on "<object name>"
//   Templates: cannot clone unregistered component on "<object name>"
//   Templates: an object in a template is not a JSON object
//   (unknown fields are logged by the component registry)
class Templates {
 public:
  // Cached; nullptr without a log line when there is none.
  static std::shared_ptr<const Template> Load(std::string_view path);

  // The new root is named "<template name>(Clone)", placed locally under
  // parent (null: a scene root). Null (with a log line) when missing.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // Copies a live tree (names, tags, layers, active flags, local poses,
  // registered components with their fields); the copy's root is "<name>(Clone)".
  static GameObject* Clone(const GameObject& source, Transform* parent = nullptr);

  // The tree in the template format, with every component's class name and fields.
  static nlohmann::json Describe(const GameObject& object);
};

}  // namespace engine
