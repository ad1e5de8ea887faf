/*
 * Builds the object tree, switches parts of it on and off, finds objects by name or tag and queues
 * destruction. A change of active state runs in two steps: MarkActiveInHierarchy sets the flags of
 * the affected subtree, then WakeComponents or SleepComponents runs the hooks object by object.
 * Hooks may call back into this code, so state is tested again after them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::ForgetLookups() {
  lookups_.clear();
  World::Get().NoteSceneChange(this);
}

const GameObject* GameObject::Root() const {
  const Transform* t = &transform_;
  while (t->Parent()) t = t->Parent();
  return t->GetGameObject();
}

// The parent's children_ owns the new object, or the world when there is no parent; the returned
// pointer does not. A child starts with its parent's active state, so one created under an
// inactive parent is inactive too.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->transform_.parent_ = parent;
    raw->activeInHierarchy_ = parent->GetGameObject()->ActiveInHierarchy();
    parent->children_.push_back(std::move(object));
    World::Get().NoteSceneChange(raw);
  } else {
    World::Get().AddRoot(std::move(object));
  }
  return raw;
}

// On an inactive object the component is only stored; WakeComponents runs its Awake when the
// object turns active.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  ForgetLookups();
  if (activeInHierarchy_ && !destroying_) {
    World::PassScope scope;
    // Set before the hook, so that a SetEnabled call inside Awake takes effect and a nested wake
    // does not run Awake twice.
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed or disabled the component, turned the object off, or already made
    // the component live.
    if (c->IsAlive() && !c->destroying_ && c->enabled_ && activeInHierarchy_ && !c->live_) World::Get().Enliven(c);
  }
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_.Parent();
  // Under an inactive parent, turning a child on changes only activeSelf_; the child wakes when
  // the parent does.
  UpdateActiveInHierarchy(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Flags first, hooks after: a parent's Awake or OnEnable sees its children
  // active, and an OnDisable sees them inactive.
  std::vector<Ref<GameObject>> changed;
  MarkActiveInHierarchy(now, changed);
  World::PassScope scope;
  for (auto& ref : changed) {
    GameObject* object = ref.Get();
    // An earlier hook may have turned it over again; that call ran its hooks.
    if (!object || object->activeInHierarchy_ != now) continue;
    if (now)
      object->WakeComponents();
    else
      object->SleepComponents();
  }
}

// Tree order, parents first; a child whose flag does not change keeps its subtree as it is.
void GameObject::MarkActiveInHierarchy(bool now, std::vector<Ref<GameObject>>& changed) {
  activeInHierarchy_ = now;
  World::Get().NoteSceneChange(this);
  changed.emplace_back(this);
  for (auto& child : transform_.children_) {
    // When the parent turns on, a child whose activeSelf_ is false gives false, equal to its
    // current flag, so its subtree is skipped.
    bool childNow = now && child->activeSelf_;
    if (childNow != child->activeInHierarchy_) child->MarkActiveInHierarchy(childNow, changed);
  }
}

void GameObject::WakeComponents() {
  World& world = World::Get();
  // Hooks may add components; those added here run their own hooks.
  size_t count = components_.size();
  // An index, not an iterator, because a hook that adds a component may reallocate components_.
  // With 3 components at the start and 1 added by a hook, the last i handled is still 2.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    if (!activeInHierarchy_) return;  // a hook turned this object off
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->live_ && activeInHierarchy_) world.Enliven(c);
  }
}

void GameObject::SleepComponents() {
  World& world = World::Get();
  size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    if (activeInHierarchy_) return;  // a hook turned this object back on
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (c->live_) world.Retire(c);
    // Done for components that were not live too, so a disabled one's routines also end when its
    // object turns inactive.
    Routines::StopAll(c);
  }
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  // Marking first makes a second Destroy return early, so an object is queued once.
  object->destroying_ = true;
  World::Get().pendingObjects_.push_back(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  if (component->owner_) component->owner_->ForgetLookups();
  World::Get().pendingComponents_.push_back(component);
}

namespace {
// The finds see active objects that are not on their way out.
bool Findable(const GameObject* object) { return object->ActiveInHierarchy() && !object->IsDestroying(); }

// Depth first, an object before its children; an inactive or departing object hides its whole
// subtree.
GameObject* FindByName(GameObject* object, std::string_view name) {
  if (!Findable(object)) return nullptr;
  if (object->Name() == name) return object;
  Transform* t = object->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i)
    if (auto* found = FindByName(t->GetChild(i)->GetGameObject(), name)) return found;
  return nullptr;
}

template <class Fn>
void Walk(GameObject* object, Fn& fn) {
  if (!Findable(object)) return;
  fn(object);
  Transform* t = object->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i)->GetGameObject(), fn);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& root : World::Get().Roots())
      if (auto* found = FindByName(root.get(), nameOrPath)) return found;
    return nullptr;
  }
  // "UI/Panel/Button" splits at index 2: rootName is "UI" and that root's transform looks up
  // "Panel/Button". If this finds nothing active, the search goes on with the next root of the
  // same name.
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (auto& root : World::Get().Roots()) {
    if (root->Name() != rootName || !Findable(root.get())) continue;
    Transform* t = root->GetTransform()->Find(nameOrPath.substr(slash + 1));
    if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  auto collect = [&](GameObject* o) {
    if (o->CompareTag(tag)) out.push_back(o);
  };
  // Roots in the world's order, each object before its children, which decides the one FindWithTag
  // returns.
  for (auto& root : World::Get().Roots()) Walk(root.get(), collect);
  return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform_.Root()->GetGameObject();
  if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root " + root->Name());
  root->keepAcrossLoads_ = true;
}

}  // namespace engine
