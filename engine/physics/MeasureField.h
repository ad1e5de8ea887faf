// A collider's serialised measure, read and written through its accessors so
// that a template's value reaches the physics world as a set does.
#pragma once
#include <string>

#include "engine/template/ComponentRegistry.h"

namespace engine {

template <class T, class V>
FieldInfo MeasureField(std::string name, V (T::*get)() const, void (T::*set)(V)) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [set](Component& c, const nlohmann::json& j) { (static_cast<T&>(c).*set)(j.get<V>()); };
  f.write = [get](const Component& c) { return nlohmann::json((static_cast<const T&>(c).*get)()); };
  return f;
}

}  // namespace engine
