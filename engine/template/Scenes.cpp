/*
 * Replaces the current scene with the roots listed in a scene document, and holds the active
 * scene's name and settings in one function-local state. Load checks the document before it
 * changes anything, then unloads, builds all roots with one TreeBuilder, resolves their references
 * and activates them in file order.
 */
#include "engine/template/Scenes.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/TreeBuilder.h"

namespace engine {
namespace {

struct SceneState {
  std::string name;
  nlohmann::json settings = nlohmann::json::object();
};

SceneState& Active() {
  static SceneState state;
  return state;
}

std::string SceneName(const nlohmann::json& doc, std::string_view path) {
  auto name = doc.find("name");
  return name != doc.end() && name->is_string() ? name->get<std::string>() : Resources::NameOf(path);
}

}  // namespace

bool Scenes::Load(std::string_view path) {
  const nlohmann::json* doc = Resources::LoadJson(path, ResourceKind::Scene);
  if (!doc || !doc->is_object()) {
    Log::Error("Scenes: missing scene \"" + std::string(path) + "\"");
    return false;
  }
  // Copy what we keep: a root's Awake may clear the resource cache.
  nlohmann::json roots = doc->value("roots", nlohmann::json::array());
  // The state is switched before the unload and the activation, so hooks that ask for ActiveName
  // or ActiveSettings during either already get the new scene's values.
  SceneState& active = Active();
  active.name = SceneName(*doc, path);
  auto settings = doc->find("settings");
  active.settings = settings != doc->end() && settings->is_object() ? *settings : nlohmann::json::object();

  World::Get().UnloadScene();
  // Every root is built before any wakes, so Awake can see the whole scene's structure.
  detail::TreeBuilder builder;
  // Build leaves each root inactive and reports the flag its node asked for; the pair keeps that
  // flag until the references are resolved.
  std::vector<std::pair<GameObject*, bool>> built;
  if (roots.is_array()) {
    // No owner is passed, and each root becomes the starting point for the ObjectRef paths written
    // inside it.
    for (const nlohmann::json& node : roots) {
      bool activeFlag = true;
      if (GameObject* root = builder.Build(node, nullptr, nullptr, "GameObject", activeFlag))
        built.emplace_back(root, activeFlag);
    }
  }
  builder.ResolveRefs();
  for (auto& [root, activeFlag] : built) detail::TreeBuilder::Activate(root, activeFlag);
  return true;
}

const std::string& Scenes::ActiveName() { return Active().name; }

const nlohmann::json& Scenes::ActiveSettings() { return Active().settings; }

}  // namespace engine
