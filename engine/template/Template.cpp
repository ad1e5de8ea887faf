/*
 * Turns JSON into Template objects, from a file or from memory. LoadFromFile returns null for text
 * that cannot be read or parsed, for a non-object and for a tree nested too deeply. FromJson
 * replaces a non-object with an empty object and does not measure depth, which leaves that limit
 * to the builder. Both supply a name for documents without one.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// How many objects deep the tree is, walked without recursion so that a
// file nested absurdly deep cannot overflow the stack while it is measured.
int ObjectDepth(const nlohmann::json& root) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    if (!node->is_object()) continue;
    auto children = node->find("children");
    if (children == node->end() || !children->is_array()) continue;
    // The root counts as 1, so a root whose child has a child measures 3. A node that refers to
    // another template counts as a single object, since the reference is not followed here.
    for (const nlohmann::json& child : *children) open.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

Template::Template(nlohmann::json json, std::string path, std::string fallbackName)
    : json_(std::move(json)), path_(std::move(path)) {
  // Looks in json_, not json, because the parameter has already been moved from.
  auto name = json_.find("name");
  name_ = (name != json_.end() && name->is_string()) ? name->get<std::string>() : std::move(fallbackName);
}

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  Resources::SharedText text = Resources::ReadText(file);
  std::optional<nlohmann::json> json = text ? Resources::ParseJson(*text, resourcePath) : std::nullopt;
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Templates: template \"" + std::string(resourcePath) + "\" is not an object");
    return nullptr;
  }
  if (int depth = ObjectDepth(*json); depth > MAX_DEPTH) {
    Log::Error("Templates: " + file.string() + " is nested " + std::to_string(depth) + " objects deep, more than " +
               std::to_string(MAX_DEPTH));
    return nullptr;
  }
  return std::shared_ptr<Template>(new Template(std::move(*json), std::string(resourcePath), Resources::NameOf(resourcePath)));
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string path) {
  if (!root.is_object()) root = nlohmann::json::object();
  // Worked out before the return statement, which moves path away.
  std::string fallback = path.empty() ? "GameObject" : Resources::NameOf(path);
  return std::shared_ptr<Template>(new Template(std::move(root), std::move(path), std::move(fallback)));
}

}  // namespace engine
