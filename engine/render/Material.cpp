/*
 * Turns JSON into a Material and back. Loading opens and parses the file, takes the name from the
 * file name and hands both to FromJson, which starts from the defaults and overwrites just the
 * keys it can read.
 */
#include "engine/render/Material.h"

#include <fstream>

#include "engine/log/Log.h"
#include "engine/template/JsonTypes.h"

namespace engine {
namespace {

std::string MaterialName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  // The longer suffix goes first, because ".json" also matches "cloud.mat.json" and would leave
  // "cloud.mat".
  for (const char* suffix : {".mat.json", ".json"}) {
    const std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return name.substr(0, name.size() - s.size());
  }
  return name;
}

template <class T>
void ReadKey(const nlohmann::json& json, const char* key, T& out, const std::string& name) {
  auto it = json.find(key);
  if (it == json.end()) return;
  try {
    // A failed conversion throws before the assignment, so out keeps the value it had.
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    Log::Error("render: material " + name + ": \"" + key + "\" has the wrong type");
  }
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  if (!json.is_object()) {
    Log::Error("render: material " + m->name + " is not a JSON object");
    // This returns a usable default material, not null, even for valid JSON such as a plain list.
    return m;
  }
  for (const auto& [key, value] : json.items())
    if (key != "colour" && key != "texture" && key != "lit" && key != "transparent" && key != "horizonColour")
      Log::Warning("render: material " + m->name + " has an unknown key \"" + key + "\"");
  ReadKey(json, "colour", m->colour, m->name);
  ReadKey(json, "texture", m->texture, m->name);
  ReadKey(json, "lit", m->lit, m->name);
  ReadKey(json, "transparent", m->transparent, m->name);
  if (json.contains("horizonColour")) {
    // White is a valid horizon colour, so a separate flag records that the key was given.
    m->hasHorizonColour = true;
    ReadKey(json, "horizonColour", m->horizonColour, m->name);
  }
  return m;
}

std::shared_ptr<Material> Material::LoadFromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("render: cannot open the material " + file.string());
    return nullptr;
  }
  // The false turns parse exceptions off; bad input comes back as a discarded value instead.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    Log::Error("render: the material " + file.string() + " is not valid JSON");
    return nullptr;
  }
  return FromJson(json, MaterialName(file));
}

nlohmann::json Material::ToJson() const {
  // The name is left out, since loading takes it from the file name.
  nlohmann::json j{{"colour", colour}, {"lit", lit}, {"transparent", transparent}};
  if (!texture.empty()) j["texture"] = texture;
  if (hasHorizonColour) j["horizonColour"] = horizonColour;
  return j;
}

}  // namespace engine
