#include "engine/template/Template.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Measures {
  int depth = 0;    // how many objects deep
  int objects = 0;  // objects in the file, not counting what its references bring
};

// Walked without recursion so that a file nested absurdly deep cannot
// overflow the stack while it is measured.
Measures Measure(const nlohmann::json& root) {
  Measures m;
  std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    m.depth = std::max(m.depth, depth);
    ++m.objects;
    if (!node->is_object()) continue;
    auto children = node->find("children");
    if (children == node->end() || !children->is_array()) continue;
    for (const nlohmann::json& child : *children) open.emplace_back(&child, depth + 1);
  }
  return m;
}

// The tree of a template file, checked; nothing (logged) when it cannot be used.
std::optional<nlohmann::json> ReadTree(const std::filesystem::path& file, std::string_view resourcePath, Measures& m) {
  Resources::SharedText text = Resources::ReadText(file);
  std::optional<nlohmann::json> json = text ? Resources::ParseJson(*text, resourcePath) : std::nullopt;
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    Log::Error("Templates: template \"" + std::string(resourcePath) + "\" is not an object");
    return std::nullopt;
  }
  m = Measure(*json);
  if (m.depth > Template::MAX_DEPTH) {
    Log::Error("Templates: " + file.string() + " is nested " + std::to_string(m.depth) + " objects deep, more than " +
               std::to_string(Template::MAX_DEPTH));
    return std::nullopt;
  }
  return json;
}

}  // namespace

Template::Template(nlohmann::json json, std::string path, std::string fallbackName)
    : json_(std::move(json)), path_(std::move(path)) {
  auto name = json_->find("name");
  name_ = (name != json_->end() && name->is_string()) ? name->get<std::string>() : std::move(fallbackName);
}

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  Measures m;
  std::optional<nlohmann::json> json = ReadTree(file, resourcePath, m);
  if (!json) return nullptr;
  auto loaded = std::shared_ptr<Template>(new Template(std::move(*json), std::string(resourcePath), Resources::NameOf(resourcePath)));
  loaded->file_ = file;
  loaded->objects_ = m.objects;
  return loaded;
}

const nlohmann::json& Template::Json() const {
  if (!json_) {
    Measures m;
    std::optional<nlohmann::json> json = ReadTree(file_, path_, m);
    if (!json) Log::Error("Templates: template \"" + path_ + "\" cannot be read again; it builds nothing");
    json_ = json ? std::move(*json) : nlohmann::json::object();
  }
  return *json_;
}

void Template::ReleaseTree() const {
  if (!file_.empty() && objects_ >= RELEASED_FROM_OBJECTS) json_.reset();
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string path) {
  if (!root.is_object()) root = nlohmann::json::object();
  std::string fallback = path.empty() ? "GameObject" : Resources::NameOf(path);
  const int objects = Measure(root).objects;
  auto made = std::shared_ptr<Template>(new Template(std::move(root), std::move(path), std::move(fallback)));
  made->objects_ = objects;
  return made;
}

}  // namespace engine
