#include "engine/template/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Function-local so that registrars in other translation units can run
// during static initialisation in any order.
std::map<std::string, ComponentType, std::less<>>& Types() {
  static std::map<std::string, ComponentType, std::less<>> types;
  return types;
}

// The same types by name for Find, which every component of every template
// built goes through: the names are views of Types()'s keys, which stay put.
std::unordered_map<std::string_view, const ComponentType*>& ByName() {
  static std::unordered_map<std::string_view, const ComponentType*> byName;
  return byName;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

bool ComponentRegistry::Register(ComponentType type) {
  auto& types = Types();
  if (types.count(type.className)) {
    Log::Error("ComponentRegistry: duplicate component type " + type.className);
    return false;
  }
  std::string name = type.className;
  auto made = types.emplace(std::move(name), std::move(type)).first;
  ByName().emplace(made->first, &made->second);
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view className) {
  auto& byName = ByName();
  auto it = byName.find(className);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::ClassNames() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Types()) names.push_back(name);
  return names;
}

void ComponentRegistry::ReadFields(const ComponentType& type, Component& c, const nlohmann::json& fields) {
  if (!fields.is_object()) return;
  for (const auto& [key, value] : fields.items()) {
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      Log::Warning("ComponentRegistry: " + type.className + " has no field " + key);
      continue;
    }
    // The try sits inside the loop so that a value of the wrong JSON type costs only its own field
    // and the remaining keys are still read.
    try {
      field->read(c, value);
    } catch (const nlohmann::json::exception& e) {
      Log::Warning("ComponentRegistry: bad value for " + type.className + "." + key + ": " + e.what());
    }
  }
}

nlohmann::json ComponentRegistry::WriteFields(const ComponentType& type, const Component& c) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo& f : type.fields) out[f.name] = f.write(c);
  return out;
}

}  // namespace engine
