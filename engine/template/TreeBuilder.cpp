/*
 * Builds object trees from template JSON or by copying live objects, in phases the caller must run
 * in order: Build or Copy, then ResolveRefs, then Activate. Build recurses through BuildNode,
 * which hands a node with a "template" key to BuildReference and others to BuildTree; Copy
 * recurses through CopyNode. Both ways record the components they attach in made_, and CopyNode
 * also maps source objects to their copies in copies_; ResolveRefs works from these two. The top
 * object stays inactive until Activate, so hooks find a finished tree.
 */
#include "engine/template/TreeBuilder.h"

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"

namespace engine::detail {

// The members of an object node the builder reads. Found in one walk over the
// node: a node has a handful of members, and a lookup of each of the ten
// names cost more than the walk.
struct NodeKeys {
  const nlohmann::json* reference = nullptr;  // "template"
  const nlohmann::json* name = nullptr;
  const nlohmann::json* tag = nullptr;
  const nlohmann::json* layer = nullptr;
  const nlohmann::json* position = nullptr;
  const nlohmann::json* rotation = nullptr;
  const nlohmann::json* scale = nullptr;
  const nlohmann::json* active = nullptr;
  const nlohmann::json* components = nullptr;
  const nlohmann::json* children = nullptr;
};

namespace {

// Ties the text of a key to the NodeKeys member that receives its value; a new key needs a member
// there and a row in the table below.
struct KeySlot {
  std::string_view key;
  const nlohmann::json* NodeKeys::*slot;
};
constexpr KeySlot KEY_SLOTS[] = {
    {"template", &NodeKeys::reference}, {"name", &NodeKeys::name},         {"tag", &NodeKeys::tag},
    {"layer", &NodeKeys::layer},        {"position", &NodeKeys::position}, {"rotation", &NodeKeys::rotation},
    {"scale", &NodeKeys::scale},        {"active", &NodeKeys::active},     {"components", &NodeKeys::components},
    {"children", &NodeKeys::children},
};

// node is an object.
NodeKeys FindKeys(const nlohmann::json& node) {
  NodeKeys keys;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    for (const KeySlot& s : KEY_SLOTS) {
      if (key != s.key) continue;
      // Points into node, so the result is usable only while node is alive and unchanged. Keys
      // that are absent stay null, and unknown ones match no slot and are ignored.
      keys.*s.slot = &it.value();
      break;
    }
  }
  return keys;
}

const nlohmann::json* Key(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// Takes an integer as it is and looks a name up. A name that maps to a negative number, or a value
// of another JSON type, leaves the layer unchanged.
void ApplyLayer(GameObject* object, const nlohmann::json& layer) {
  if (layer.is_number_integer()) {
    object->SetLayer(layer.get<int>());
  } else if (layer.is_string()) {
    int number = LayerMask::NameToLayer(layer.get<std::string>());
    if (number >= 0) object->SetLayer(number);
  }
}

// Sets name, tag, layer, local pose and (below the root) the active flag.
void ApplyObjectKeys(GameObject* object, const NodeKeys& keys, bool* topActive) {
  if (auto* name = keys.name; name && name->is_string()) object->SetName(name->get<std::string>());
  if (auto* tag = keys.tag; tag && tag->is_string()) object->SetTag(tag->get<std::string>());
  if (auto* layer = keys.layer) ApplyLayer(object, *layer);
  Transform* t = object->GetTransform();
  // Only the outer type is checked, because the conversion fills missing elements with 0: a
  // position of [1, 2] becomes (1, 2, 0), and a scale of [2] becomes (2, 0, 0).
  if (auto* p = keys.position; p && p->is_array()) t->SetLocalPosition(p->get<Vec3>());
  if (auto* r = keys.rotation; r && r->is_array()) t->SetLocalRotation(r->get<Quat>());
  if (auto* s = keys.scale; s && s->is_array()) t->SetLocalScale(s->get<Vec3>());
  if (auto* active = keys.active; active && active->is_boolean()) {
    // The root stays inactive until the whole tree is built; its flag is kept for later.
    if (topActive)
      *topActive = active->get<bool>();
    else
      object->SetActive(active->get<bool>());
  }
}

}  // namespace

GameObject* TreeBuilder::Build(const nlohmann::json& node, Transform* parent, const Template* owner,
                               const std::string& defaultName, bool& desiredActive) {
  // Set up front, since ApplyObjectKeys writes the flag only when a node has a boolean "active".
  desiredActive = true;
  // The owner takes part in the cycle check and names the build in the depth message. Scene roots
  // have none.
  if (owner) stack_.push_back(owner);
  GameObject* root = BuildNode(node, parent, nullptr, defaultName, &desiredActive);
  if (owner) stack_.pop_back();
  return root;
}

// A null scope marks the first object of a template or a scene root, which BuildTree then makes
// the scope for the ObjectRef paths below it. A non-null topActive marks the top object of the
// whole build, whose active flag is handed back instead of applied.
GameObject* TreeBuilder::BuildNode(const nlohmann::json& node, Transform* parent, GameObject* scope,
                                   const std::string& defaultName, bool* topActive) {
  if (!node.is_object()) {
    Log::Error("Templates: an object in a template is not a JSON object");
    return nullptr;
  }
  const NodeKeys keys = FindKeys(node);
  // Handled before the depth is counted, because a reference adds no object of its own; the root
  // it leads to is counted when BuildReference calls back into BuildNode.
  if (keys.reference) return BuildReference(keys, parent, topActive);
  // Each file is checked when it loads; references stacked on references, or
  // a tree made in memory, can still pass the limit, and are cut there.
  if (depth_ >= Template::MAX_DEPTH) {
    // depth_ is the number of objects open above this node, so the 256th level is built at depth_
    // 255 and the 257th is refused. The flag limits the message to one per builder, however many
    // branches are cut.
    if (!cutLogged_) Log::Error("Templates: \"" + Outermost() + "\" builds deeper than " +
                                std::to_string(Template::MAX_DEPTH) + " objects; the deeper ones are left out");
    cutLogged_ = true;
    return nullptr;
  }
  ++depth_;
  GameObject* object = BuildTree(keys, parent, scope, defaultName, topActive);
  --depth_;
  return object;
}

// The front of stack_ is the outermost template still open; one built in memory without a path is
// given by its name.
std::string TreeBuilder::Outermost() const {
  return stack_.empty() ? std::string("scene") : stack_.front()->Path().empty() ? stack_.front()->Name()
                                                                                  : stack_.front()->Path();
}

GameObject* TreeBuilder::BuildTree(const NodeKeys& keys, Transform* parent, GameObject* scope,
                                   const std::string& defaultName, bool* topActive) {
  GameObject* object = GameObject::Create(defaultName, parent);
  if (topActive) object->SetActive(false);  // no hooks until everything is in place
  // Applied before the components are added, so that messages from AddComponents carry the
  // object's own name.
  ApplyObjectKeys(object, keys, topActive);
  if (!scope) scope = object;
  if (auto* components = keys.components; components && components->is_array())
    AddComponents(object, *components, scope);
  // Children share this scope and pass no topActive, so their own flags apply at once while the
  // inactive root holds the hooks back. A child that fails to build is left out and its siblings
  // go on.
  if (auto* children = keys.children; children && children->is_array())
    for (const nlohmann::json& child : *children) BuildNode(child, object->GetTransform(), scope, "GameObject", nullptr);
  return object;
}

GameObject* TreeBuilder::BuildReference(const NodeKeys& keys, Transform* parent, bool* topActive) {
  const nlohmann::json& ref = *keys.reference;
  std::string path = ref.is_string() ? ref.get<std::string>() : std::string();
  std::shared_ptr<const Template> tmpl = path.empty() ? nullptr : Templates::Load(path);
  if (!tmpl) {
    Log::Error("Templates: missing template \"" + path + "\"");
    return nullptr;
  }
  // stack_ holds the templates being built, outermost first. If A refers to B and B back to A, it
  // contains A and B when A comes up again, and that node is dropped. Using one template twice
  // side by side is no cycle, because its entry is popped after each build.
  for (const Template* open : stack_) {
    if (open == tmpl.get()) {
      Log::Error("Templates: reference cycle through \"" + path + "\"");
      return nullptr;
    }
  }
  // Shared ownership keeps the template alive while stack_ holds its raw pointer and its JSON is
  // being walked, even if the resource cache lets go of it.
  held_.push_back(tmpl);
  stack_.push_back(tmpl.get());
  // The null scope makes the referenced root the start of its own ObjectRef paths, so they do not
  // depend on where the template is placed.
  GameObject* object = BuildNode(tmpl->Json(), parent, nullptr, tmpl->Name(), topActive);
  stack_.pop_back();
  // Comes after the referenced root has applied its own keys, so these values win. "components"
  // and "children" on the referencing node are not read.
  if (object) ApplyObjectKeys(object, keys, topActive);  // the referencing node's overrides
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
    // The enabled flag and the fields are set while the component is still detached, so they are
    // in place by the time it is attached.
    if (auto* enabled = Key(entry, "enabled"); enabled && enabled->is_boolean()) component->SetEnabled(enabled->get<bool>());
    if (auto* fields = Key(entry, "fields")) ComponentRegistry::ReadFields(*type, *component, *fields);
    Component* attached = object->AttachComponent(std::move(component));
    // A path may name an object that is built later, so the component is only noted here with its
    // scope. The null source sends it to ResolveFromPath.
    made_.push_back({attached, type, scope, nullptr});
  }
}

GameObject* TreeBuilder::Copy(const GameObject& source, Transform* parent, bool& desiredActive) {
  desiredActive = source.ActiveSelf();
  return CopyNode(source, parent, &desiredActive);
}

GameObject* TreeBuilder::CopyNode(const GameObject& source, Transform* parent, bool* topActive) {
  GameObject* object = GameObject::Create(source.Name(), parent);
  // Entered for each copied object before any reference is resolved, so a reference can point
  // forwards, backwards or up the tree.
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
    // Copies by way of JSON, so only registered fields carry over and other members stay as make()
    // left them. An ObjectRef travels as its path alone and arrives without a target, which is why
    // the source component is noted below.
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
  // Emptied so that another call on this builder handles only components made since.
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
      // The path starts at the scope, not at the component's own object: a component on
      // Panel/OkButton reaches its sibling as "Panel/Title", while "Title" would be sought
      // directly under the root.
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
    // Both lists come from the same field, in element order, so index i means the same reference
    // in each. The double bound keeps the loop within the shorter list.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
      GameObject* target = from[i]->Get();
      // A null target is never a key in copies_, so an empty reference stays empty in the copy.
      auto copy = copies_.find(target);
      to[i]->object = copy != copies_.end() ? copy->second : target;
    }
  }
}

// With active false the root stays inactive, and its hooks wait until something activates it
// later.
void TreeBuilder::Activate(GameObject* root, bool active) {
  if (root) root->SetActive(active);
}

}  // namespace engine::detail
