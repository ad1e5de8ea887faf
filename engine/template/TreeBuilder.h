// Internal to the template module: builds object trees from template JSON
// and copies live trees, holding back activation until the caller says.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"

namespace engine::detail {

struct NodeKeys;

class TreeBuilder {
 public:
  // Builds node under parent, inactive; desiredActive receives the root's
  // own active flag for Activate. owner is the template node belongs to
  // (for cycles), or null for a scene's root.
  GameObject* Build(const nlohmann::json& node, Transform* parent, const Template* owner, const std::string& defaultName,
                    bool& desiredActive);
  // Copies source under parent, inactive.
  GameObject* Copy(const GameObject& source, Transform* parent, bool& desiredActive);
  // Resolves ObjectRef fields of everything built or copied so far.
  void ResolveRefs();
  // Sets the root's own active flag; hooks run now when it becomes active.
  static void Activate(GameObject* root, bool active);

 private:
  struct Made {
    Ref<Component> component;
    const ComponentType* type;
    Ref<GameObject> scope;        // root of the template the component is written in
    const Component* source;      // for copies: the component copied
  };

  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, GameObject* scope, const std::string& defaultName,
                        bool* topActive);
  GameObject* BuildTree(const NodeKeys& keys, Transform* parent, GameObject* scope, const std::string& defaultName,
                        bool* topActive);
  std::string Outermost() const;  // the template the build started from, for the log
  GameObject* BuildReference(const NodeKeys& keys, Transform* parent, bool* topActive);
  void AddComponents(GameObject* object, const nlohmann::json& list, GameObject* scope);
  GameObject* CopyNode(const GameObject& source, Transform* parent, bool* topActive);
  void ResolveFromPath(const Made& made);
  void ResolveFromSource(const Made& made);

  std::vector<std::shared_ptr<const Template>> held_;  // keeps referenced templates alive while building
  std::vector<const Template*> stack_;                  // templates being built, outermost first
  std::vector<Made> made_;
  std::unordered_map<const GameObject*, GameObject*> copies_;  // source -> copy
  int depth_ = 0;           // objects on the path being built
  bool cutLogged_ = false;  // the depth cut is logged once per build
};

}  // namespace engine::detail
