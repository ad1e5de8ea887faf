#include "engine/template/TreeBuilder.h"

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"

namespace engine::detail {
namespace {

const nlohmann::json* Key(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

void ApplyLayer(GameObject* object, const nlohmann::json& layer) {
  if (layer.is_number_integer()) {
    object->SetLayer(layer.get<int>());
  } else if (layer.is_string()) {
    int number = LayerMask::NameToLayer(layer.get<std::string>());
    if (number >= 0) object->SetLayer(number);
  }
}

}  // namespace

void ApplyObjectKeys(GameObject* object, const nlohmann::json& node, bool* topActive) {
  if (auto* name = Key(node, "name"); name && name->is_string()) object->SetName(name->get<std::string>());
  if (auto* tag = Key(node, "tag"); tag && tag->is_string()) object->SetTag(tag->get<std::string>());
  if (auto* layer = Key(node, "layer")) ApplyLayer(object, *layer);
  Transform* t = object->GetTransform();
  if (auto* p = Key(node, "position"); p && p->is_array()) t->SetLocalPosition(p->get<Vec3>());
  if (auto* r = Key(node, "rotation"); r && r->is_array()) t->SetLocalRotation(r->get<Quat>());
  if (auto* s = Key(node, "scale"); s && s->is_array()) t->SetLocalScale(s->get<Vec3>());
  if (auto* active = Key(node, "active"); active && active->is_boolean()) {
    // The root stays inactive until the whole tree is built; its flag is kept for later.
    if (topActive)
      *topActive = active->get<bool>();
    else
      object->SetActive(active->get<bool>());
  }
}

GameObject* TreeBuilder::Build(const nlohmann::json& node, Transform* parent, const Template* owner,
                               const std::string& defaultName, bool& desiredActive) {
  desiredActive = true;
  if (owner) stack_.push_back(owner);
  GameObject* root = BuildNode(node, parent, nullptr, defaultName, &desiredActive);
  if (owner) stack_.pop_back();
  return root;
}

GameObject* TreeBuilder::BuildNode(const nlohmann::json& node, Transform* parent, GameObject* scope,
                                   const std::string& defaultName, bool* topActive) {
  if (!node.is_object()) {
    Log::Error("Templates: an object in a template is not a JSON object");
    return nullptr;
  }
  if (Key(node, "template")) return BuildReference(node, parent, topActive);
  // Each file is checked when it loads; references stacked on references, or
  // a tree made in memory, can still pass the limit, and are cut there.
  if (depth_ >= Template::MAX_DEPTH) {
    if (!cutLogged_) Log::Error("Templates: \"" + Outermost() + "\" builds deeper than " +
                                std::to_string(Template::MAX_DEPTH) + " objects; the deeper ones are left out");
    cutLogged_ = true;
    return nullptr;
  }
  ++depth_;
  GameObject* object = BuildTree(node, parent, scope, defaultName, topActive);
  --depth_;
  return object;
}

std::string TreeBuilder::Outermost() const {
  return stack_.empty() ? std::string("scene") : stack_.front()->Path().empty() ? stack_.front()->Name()
                                                                                  : stack_.front()->Path();
}

GameObject* TreeBuilder::BuildTree(const nlohmann::json& node, Transform* parent, GameObject* scope,
                                   const std::string& defaultName, bool* topActive) {
  GameObject* object = GameObject::Create(defaultName, parent);
  if (topActive) object->SetActive(false);  // no hooks until everything is in place
  ApplyObjectKeys(object, node, topActive);
  if (!scope) scope = object;
  if (auto* components = Key(node, "components"); components && components->is_array())
    AddComponents(object, *components, scope);
  if (auto* children = Key(node, "children"); children && children->is_array())
    for (const nlohmann::json& child : *children) BuildNode(child, object->GetTransform(), scope, "GameObject", nullptr);
  return object;
}

GameObject* TreeBuilder::BuildReference(const nlohmann::json& node, Transform* parent, bool* topActive) {
  const nlohmann::json& ref = node["template"];
  std::string path = ref.is_string() ? ref.get<std::string>() : std::string();
  std::shared_ptr<const Template> tmpl = path.empty() ? nullptr : Templates::Load(path);
  if (!tmpl) {
    Log::Error("Templates: missing template \"" + path + "\"");
    return nullptr;
  }
  for (const Template* open : stack_) {
    if (open == tmpl.get()) {
      Log::Error("Templates: reference cycle through \"" + path + "\"");
      return nullptr;
    }
  }
  held_.push_back(tmpl);
  stack_.push_back(tmpl.get());
  GameObject* object = BuildNode(tmpl->Json(), parent, nullptr, tmpl->Name(), topActive);
  stack_.pop_back();
  if (object) ApplyObjectKeys(object, node, topActive);  // the referencing node's overrides
  return object;
}

void TreeBuilder::AddComponents(GameObject* object, const nlohmann::json& list, GameObject* scope) {
  for (const nlohmann::json& entry : list) {
    const nlohmann::json* typeName = entry.is_object() ? Key(entry, "type") : nullptr;
    std::string name = typeName && typeName->is_string() ? typeName->get<std::string>() : std::string();
    const ComponentType* type = ComponentRegistry::Find(name);
    if (!type) {
      Log::Error("Templates: unknown component type \"" + name + "\" on \"" + object->Name() + "\"");
      continue;
    }
    std::unique_ptr<Component> component = type->make();
    if (auto* enabled = Key(entry, "enabled"); enabled && enabled->is_boolean()) component->SetEnabled(enabled->get<bool>());
    if (auto* fields = Key(entry, "fields")) ComponentRegistry::ReadFields(*type, *component, *fields);
    Component* attached = object->AttachComponent(std::move(component));
    made_.push_back({attached, type, scope, nullptr});
  }
}

GameObject* TreeBuilder::Copy(const GameObject& source, Transform* parent, bool& desiredActive) {
  desiredActive = source.ActiveSelf();
  return CopyNode(source, parent, &desiredActive);
}

GameObject* TreeBuilder::CopyNode(const GameObject& source, Transform* parent, bool* topActive) {
  GameObject* object = GameObject::Create(source.Name(), parent);
  copies_[&source] = object;
  object->SetActive(topActive ? false : source.ActiveSelf());
  object->SetTag(source.Tag());
  object->SetLayer(source.Layer());
  const Transform* from = source.GetTransform();
  Transform* to = object->GetTransform();
  to->SetLocalPosition(from->LocalPosition());
  to->SetLocalRotation(from->LocalRotation());
  to->SetLocalScale(from->LocalScale());
  for (const auto& c : source.Components()) {
    const ComponentType* type = ComponentRegistry::Find(c->TypeName());
    if (!type) {
      Log::Error("Templates: cannot clone unregistered component on \"" + source.Name() + "\"");
      continue;
    }
    std::unique_ptr<Component> copy = type->make();
    copy->SetEnabled(c->Enabled());
    ComponentRegistry::ReadFields(*type, *copy, ComponentRegistry::WriteFields(*type, *c));
    Component* attached = object->AttachComponent(std::move(copy));
    made_.push_back({attached, type, nullptr, c.get()});
  }
  for (int i = 0; i < from->ChildCount(); ++i) {
    const GameObject* child = from->GetChild(i)->GetGameObject();
    if (!child->IsDestroying()) CopyNode(*child, to, nullptr);
  }
  return object;
}

void TreeBuilder::ResolveRefs() {
  for (const Made& made : made_) {
    if (!made.component) continue;  // destroyed meanwhile
    if (made.source)
      ResolveFromSource(made);
    else
      ResolveFromPath(made);
  }
  made_.clear();
}

void TreeBuilder::ResolveFromPath(const Made& made) {
  Component& component = *made.component;
  GameObject* scope = made.scope.Get();
  for (const FieldInfo& field : made.type->fields) {
    if (!field.refs) continue;
    for (ObjectRef* ref : field.refs(component)) {
      ref->object.Reset();
      if (ref->path.empty() || !scope) continue;
      Transform* found = ref->path == "." ? scope->GetTransform() : scope->GetTransform()->Find(ref->path);
      if (found) {
        ref->object = found->GetGameObject();
      } else {
        Log::Error("Templates: no object \"" + ref->path + "\" for " + made.type->className + "." + field.name + " on \"" +
                   component.Name() + "\"");
      }
    }
  }
}

// A reference into the copied tree points at the copy; one outside it keeps its target.
void TreeBuilder::ResolveFromSource(const Made& made) {
  Component& component = *made.component;
  // Only read: refs() hands out pointers to the source's members.
  Component& source = const_cast<Component&>(*made.source);
  for (const FieldInfo& field : made.type->fields) {
    if (!field.refs) continue;
    std::vector<ObjectRef*> from = field.refs(source);
    std::vector<ObjectRef*> to = field.refs(component);
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
      GameObject* target = from[i]->Get();
      auto copy = copies_.find(target);
      to[i]->object = copy != copies_.end() ? copy->second : target;
    }
  }
}

void TreeBuilder::Activate(GameObject* root, bool active) {
  if (root) root->SetActive(active);
}

}  // namespace engine::detail
