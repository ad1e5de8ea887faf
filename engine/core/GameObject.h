// A named object of the scene: tag, layer, active flag, a Transform and
// components. Objects are created into the world and destroyed at the end
// of the frame; hold a Ref<GameObject> where an object may go away.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // Creates an active object under parent (null: a scene root).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* GetTransform() { return &transform_; }
  const Transform* GetTransform() const { return &transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AttachComponent(std::unique_ptr<Component> component);

  // Remembered per type until the components change: layout and the
  // behaviours ask the same objects for the same types every frame.
  template <class T>
  T* GetComponent() const {
    using Bare = std::remove_cv_t<T>;
    const std::type_info* type = &typeid(Bare);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<Bare*>(l.found);
    Bare* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<Bare*>(c.get()); t && !c->destroying_) {
        found = t;
        break;
      }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : transform_.children_)
      if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->GetGameObject()->template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Deferred to the end of the frame; the object and its subtree go, with
  // OnDisable and OnDestroy on their components.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  bool IsDestroying() const { return destroying_; }

  // Active objects only; a name with slashes is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Roots on their way out (an unloaded scene) are skipped.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // The root object of its tree (itself for a root).
  const GameObject* Root() const;
  // Of a root object: grows with every change of its tree's shape, as the
  // world's scene version does with every change anywhere (see there). What
  // depends on one tree alone (a canvas's layout) holds while it stays the same.
  unsigned TreeVersion() const { return treeVersion_; }

  // Keeps a root object (and its subtree) when the scene is unloaded.
  static void DontDestroyOnLoad(GameObject* object);
  bool KeptAcrossLoads() const { return keepAcrossLoads_; }

 private:
  friend class Transform;
  friend class World;
  explicit GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto& child : transform_.children_) child->template CollectInChildren<T>(out, includeInactive);
  }
  // Sets the flags of the subtree that changes, then runs the hooks of each
  // object in tree order.
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkActiveInHierarchy(bool now, std::vector<Ref<GameObject>>& changed);
  void WakeComponents();   // Awake (the first time) and OnEnable
  void SleepComponents();  // OnDisable, and its routines stop

  struct Lookup {
    const std::type_info* type;
    void* found;  // the component as the asked type, or null
  };
  // Cleared whenever a component is added, marked for destruction or removed.
  void ForgetLookups();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keepAcrossLoads_ = false;
  mutable unsigned treeVersion_ = 0;  // meaningful on a root
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->template GetComponent<T>() : nullptr;
}
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (auto& root : World::Get().Roots())
    if (!root->IsDestroying())
      if (auto* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& root : World::Get().Roots())
    if (!root->IsDestroying()) root->template CollectInChildren<T>(out, includeInactive);
  return out;
}
}  // namespace engine
