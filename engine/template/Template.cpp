#include "engine/template/Template.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {
namespace {

// "Prefab/Coin" -> "Coin"
std::string LastStep(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Template::Template(nlohmann::json json, std::string path, std::string fallbackName)
    : json_(std::move(json)), path_(std::move(path)) {
  auto name = json_.find("name");
  name_ = (name != json_.end() && name->is_string()) ? name->get<std::string>() : std::move(fallbackName);
}

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<nlohmann::json> json = Resources::ParseJson(text.str(), resourcePath);
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Templates: template \"" + std::string(resourcePath) + "\" is not an object");
    return nullptr;
  }
  return std::shared_ptr<Template>(new Template(std::move(*json), std::string(resourcePath), LastStep(resourcePath)));
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string path) {
  if (!root.is_object()) root = nlohmann::json::object();
  std::string fallback = path.empty() ? "GameObject" : LastStep(path);
  return std::shared_ptr<Template>(new Template(std::move(root), std::move(path), std::move(fallback)));
}

}  // namespace engine
