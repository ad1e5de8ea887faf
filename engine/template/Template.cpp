#include "engine/template/Template.h"

#include "engine/log/Log.h"

namespace engine {

Template::Template(nlohmann::json json, std::string path, std::string fallbackName)
    : json_(std::move(json)), path_(std::move(path)) {
  auto name = json_.find("name");
  name_ = (name != json_.end() && name->is_string()) ? name->get<std::string>() : std::move(fallbackName);
}

std::shared_ptr<Template> Template::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  std::optional<std::string> text = Resources::ReadFile(file);
  std::optional<nlohmann::json> json = text ? Resources::ParseJson(*text, resourcePath) : std::nullopt;
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Templates: template \"" + std::string(resourcePath) + "\" is not an object");
    return nullptr;
  }
  return std::shared_ptr<Template>(new Template(std::move(*json), std::string(resourcePath), Resources::NameOf(resourcePath)));
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string path) {
  if (!root.is_object()) root = nlohmann::json::object();
  std::string fallback = path.empty() ? "GameObject" : Resources::NameOf(path);
  return std::shared_ptr<Template>(new Template(std::move(root), std::move(path), std::move(fallback)));
}

}  // namespace engine
