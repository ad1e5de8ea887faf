// One description per component type: its class name, how to make one, and
// its serialised fields. Template loading, instantiation and inspection (tests,
// tools) all go through it. Register in the component's .cpp:
//
//   REGISTER_COMPONENT(BoxCollider,
//                      Field("center", &BoxCollider::center),
//                      Field("size", &BoxCollider::size));
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/template/JsonTypes.h"
#include "engine/template/ObjectRef.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&)> read;  // json -> field
  std::function<nlohmann::json(const Component&)> write;        // field -> json
  // Set for ObjectRef and std::vector<ObjectRef> fields: the refs the field
  // holds, for the template loader to resolve after the tree is built.
  std::function<std::vector<ObjectRef*>(Component&)> refs;
};

struct ComponentType {
  std::string className;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view name) const;
};

class ComponentRegistry {
 public:
  static bool Register(ComponentType type);            // false (and a log line) for a duplicate name
  static const ComponentType* Find(std::string_view className);
  static std::vector<std::string> ClassNames();        // sorted
  // Sets the fields present in json (others keep their defaults); unknown
  // field names are logged and skipped.
  static void ReadFields(const ComponentType& type, Component& c, const nlohmann::json& fields);
  static nlohmann::json WriteFields(const ComponentType& type, const Component& c);
};

// A serialised field bound to a data member; M must convert to and from json
// (numbers, bool, strings, vectors of those, glm vectors, quaternions, Color).
template <class T, class M>
FieldInfo Field(std::string name, M T::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [member](Component& c, const nlohmann::json& j) {
    // A real number beyond an integer field's range has no integer to become
    // (the conversion would be undefined): it is refused like a wrong type.
    if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
      if (j.is_number_float()) {
        const double d = j.get<double>();
        const double end = std::ldexp(1.0, std::numeric_limits<M>::digits);  // one past the largest
        if (!(d >= static_cast<double>(std::numeric_limits<M>::min()) && d < end))
          throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
      }
    }
    static_cast<T&>(c).*member = j.get<M>();
  };
  f.write = [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); };
  if constexpr (std::is_same_v<M, ObjectRef>) {
    f.refs = [member](Component& c) { return std::vector<ObjectRef*>{&(static_cast<T&>(c).*member)}; };
  } else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>) {
    f.refs = [member](Component& c) {
      std::vector<ObjectRef*> out;
      for (ObjectRef& r : static_cast<T&>(c).*member) out.push_back(&r);
      return out;
    };
  }
  return f;
}

namespace detail {
template <class T>
struct Registrar {
  Registrar(const char* className, std::vector<FieldInfo> fields) {
    ComponentRegistry::Register({className, [] { return std::unique_ptr<Component>(new T()); }, std::move(fields)});
  }
};
}  // namespace detail

}  // namespace engine

// Registers T under its own name and makes TypeName() answer it. Put it in
// the component's .cpp, at namespace scope of T's namespace or the global one.
#define REGISTER_COMPONENT(T, ...)                                                                  \
  std::string_view T::TypeName() const { return #T; }                                             \
  static ::engine::detail::Registrar<T> registrar_##T(#T, std::vector<::engine::FieldInfo>{__VA_ARGS__})

// In the class body of every registered component.
#define COMPONENT_TYPE() std::string_view TypeName() const override
