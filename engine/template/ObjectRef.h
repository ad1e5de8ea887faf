// A component field that names another object of the same template by its
// child path; the template loader resolves it once the whole tree is built.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// In a template the field is the child path relative to the root of the
// template that holds the component: "Panel/OkButton" is a descendant (each
// step takes the first child with that name), "." that root itself, and ""
// refers to nothing. After
// instantiation Get() is the object found, or null (path missing, or the
// object destroyed since). A field of a cloned object points at the copy
// when its object was inside the cloned tree, else at the same object.
struct ObjectRef {
  std::string path;
  Ref<GameObject> object;

  ObjectRef() = default;
  ObjectRef(std::string childPath) : path(std::move(childPath)) {}

  GameObject* Get() const { return object.Get(); }
  GameObject* operator->() const { return object.Get(); }
  Transform* GetTransform() const { return object ? object->GetTransform() : nullptr; }
  template <class T>
  T* GetComponent() const {
    return object ? object->GetComponent<T>() : nullptr;
  }
  explicit operator bool() const { return static_cast<bool>(object); }
};

// Serialised as the path text.
void to_json(nlohmann::json& j, const ObjectRef& ref);
void from_json(const nlohmann::json& j, ObjectRef& ref);

}  // namespace engine
