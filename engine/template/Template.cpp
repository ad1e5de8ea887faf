#include "engine/template/Template.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/template/ComponentRegistry.h"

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

// What a field of a registered component reads: a scratch component of each
// type, made once, takes every value a template gives it on trial.
Component& Scratch(const ComponentType& type) {
  // Never destroyed: a component's destructor needs services gone by then.
  static auto* scratch = new std::map<std::string, std::unique_ptr<Component>, std::less<>>;
  auto it = scratch->find(type.className);
  if (it == scratch->end()) it = scratch->emplace(type.className, type.make()).first;
  return *it->second;
}

bool NumberArray(const nlohmann::json& value, size_t minSize, size_t maxSize) {
  if (!value.is_array() || value.size() < minSize || value.size() > maxSize) return false;
  return std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); });
}

// Which problem a field's value has, or "": a reader that throws, or a number
// array given where the default is one (a colour may also be hex text).
// scratch is the type's scratch component.
std::string FieldProblem(Component& scratch, const FieldInfo& field, const nlohmann::json& value) {
  // The default, as the scratch component writes it; a field of a registered
  // type stays where it is, and each trial puts the default back.
  static auto* defaults = new std::unordered_map<const FieldInfo*, nlohmann::json>;
  auto known = defaults->find(&field);
  if (known == defaults->end()) known = defaults->emplace(&field, field.write(scratch)).first;
  const nlohmann::json& before = known->second;
  std::string problem;
  try {
    field.read(scratch, value);
  } catch (const nlohmann::json::out_of_range&) {
    problem = "is out of range";
  } catch (const nlohmann::json::exception&) {
    problem = std::string("is ") + value.type_name() + ", not " + before.type_name();
  }
  const bool colourText = value.is_string() && before.size() == 4;
  if (problem.empty() && NumberArray(before, 1, 16) && !NumberArray(value, 1, 16) && !colourText)
    problem = std::string("is ") + value.type_name() + ", not numbers";
  try {
    field.read(scratch, before);  // the next trial starts from the default again
  } catch (const nlohmann::json::exception&) {
  }
  return problem;
}

struct KeyRule {
  std::string_view key;
  bool (*fits)(const nlohmann::json&);
  const char* wanted;
};
constexpr KeyRule KEY_RULES[] = {
    {"template", [](const nlohmann::json& v) { return v.is_string(); }, "text"},
    {"name", [](const nlohmann::json& v) { return v.is_string(); }, "text"},
    {"tag", [](const nlohmann::json& v) { return v.is_string(); }, "text"},
    {"layer", [](const nlohmann::json& v) { return v.is_string() || v.is_number_integer(); }, "a name or number"},
    {"active", [](const nlohmann::json& v) { return v.is_boolean(); }, "true or false"},
    {"position", [](const nlohmann::json& v) { return NumberArray(v, 3, 3); }, "3 numbers"},
    {"scale", [](const nlohmann::json& v) { return NumberArray(v, 3, 3); }, "3 numbers"},
    {"rotation", [](const nlohmann::json& v) { return NumberArray(v, 3, 4); }, "3 or 4 numbers"},
    {"components", [](const nlohmann::json& v) { return v.is_array(); }, "a list"},
    {"children", [](const nlohmann::json& v) { return v.is_array(); }, "a list"},
};
constexpr unsigned RULE_COUNT = sizeof KEY_RULES / sizeof KEY_RULES[0];

// One object met by the walk: its place is worked out only when it has a problem.
struct Visit {
  nlohmann::json* node;
  size_t parent;  // in the walk's visits; npos for the root
  std::string_view name;
};

std::string PlaceOf(const std::vector<Visit>& visits, size_t at) {
  std::vector<std::string_view> steps;
  for (; at != std::string::npos; at = visits[at].parent) steps.push_back(visits[at].name);
  std::string place = "\"";
  for (size_t i = steps.size(); i-- > 0;) place.append(steps[i]).append(i ? "/" : "");
  return place + "\"";
}

// Values of the wrong JSON type in one object's keys and components: each
// is noted with where it is and removed, so that every copy built from the
// template takes the default without a word. Its keys are looked at in one
// pass; the problems are told in the rules' order.
void CheckObject(const std::vector<Visit>& visits, size_t at, std::vector<std::string>& problems) {
  nlohmann::json& node = *visits[at].node;
  nlohmann::json::iterator found[RULE_COUNT];
  unsigned wrong = 0;
  nlohmann::json::iterator components = node.end();
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    for (unsigned r = 0; r < RULE_COUNT; ++r) {
      if (key != KEY_RULES[r].key) continue;
      if (!KEY_RULES[r].fits(*it)) {
        found[r] = it;
        wrong |= 1u << r;
      } else if (KEY_RULES[r].key == "components") {
        components = it;
      }
      break;
    }
  }
  if (wrong) {
    const std::string place = PlaceOf(visits, at);
    for (unsigned r = 0; r < RULE_COUNT; ++r) {
      if (!(wrong & (1u << r))) continue;
      problems.push_back(place + " " + std::string(KEY_RULES[r].key) + " is " + found[r]->type_name() + ", not " +
                         KEY_RULES[r].wanted);
      node.erase(found[r]);
    }
  }
  if (components == node.end()) return;
  for (nlohmann::json& entry : *components) {
    if (!entry.is_object()) continue;
    auto typeName = entry.find("type");
    const ComponentType* type = typeName != entry.end() && typeName->is_string()
                                    ? ComponentRegistry::Find(typeName->get_ref<const std::string&>())
                                    : nullptr;
    auto fields = entry.find("fields");
    if (!type || fields == entry.end() || !fields->is_object()) continue;
    Component& scratch = Scratch(*type);
    for (auto field = fields->begin(); field != fields->end();) {
      const FieldInfo* info = type->FindField(field.key());
      std::string problem = info ? FieldProblem(scratch, *info, field.value()) : std::string();
      if (problem.empty()) {
        ++field;
        continue;
      }
      problems.push_back(PlaceOf(visits, at) + " " + type->className + "." + field.key() + " " + problem);
      field = fields->erase(field);
    }
  }
}

// Every object of the tree, walked without recursion as Measure does.
std::vector<std::string> CheckTypes(nlohmann::json& root, const std::string& rootName) {
  std::vector<std::string> problems;
  std::vector<Visit> visits;
  std::vector<Visit> open{{&root, std::string::npos, rootName}};
  while (!open.empty()) {
    Visit visit = open.back();
    open.pop_back();
    nlohmann::json* node = visit.node;
    if (!node->is_object()) continue;
    const size_t at = visits.size();
    visits.push_back(visit);
    CheckObject(visits, at, problems);
    auto children = node->find("children");
    if (children == node->end()) continue;
    if (!children->is_array()) continue;
    for (auto c = children->rbegin(); c != children->rend(); ++c) {  // popped in the file's order
      nlohmann::json& child = *c;
      auto name = child.is_object() ? child.find("name") : child.end();
      const bool named = child.is_object() && name != child.end() && name->is_string();
      open.push_back({&child, at, named ? std::string_view(name->get_ref<const std::string&>()) : "GameObject"});
    }
  }
  return problems;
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
  const std::string name = Resources::NameOf(resourcePath);
  // Said once, at the first read; a released tree read again drops the same values quietly.
  if (std::vector<std::string> problems = CheckTypes(*json, name); !problems.empty()) {
    std::string text = "Templates: " + std::string(resourcePath) + " has values of the wrong type, left at their defaults:";
    for (size_t i = 0; i < problems.size(); ++i) text += (i ? "; " : " ") + problems[i];
    Log::Warning(text);
  }
  auto loaded = std::shared_ptr<Template>(new Template(std::move(*json), std::string(resourcePath), name));
  loaded->file_ = file;
  loaded->objects_ = m.objects;
  return loaded;
}

const nlohmann::json& Template::Json() const {
  if (!json_) {
    Measures m;
    std::optional<nlohmann::json> json = ReadTree(file_, path_, m);
    if (!json) Log::Error("Templates: template \"" + path_ + "\" cannot be read again; it builds nothing");
    else CheckTypes(*json, name_);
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
