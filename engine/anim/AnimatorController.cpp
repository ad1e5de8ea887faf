/*
 * Turns controller JSON into a checked state graph in which names have been resolved to indices.
 * Files, text and ready-made JSON all end in Build, which reads parameters, then states, then
 * transitions, because each part looks up names in the ones before it. A broken single entry is
 * logged and left out, while a parameter or state list of the wrong shape, or a graph without a
 * usable state, gives null. The indices stay correct because the lists no longer change once Build
 * returns.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <optional>

#include "engine/anim/ControllerReader.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct TypeName {
  const char* name;
  AnimatorParameterType type;
};
constexpr TypeName TYPE_NAMES[] = {
    {"trigger", AnimatorParameterType::Trigger},
    {"int", AnimatorParameterType::Int},
    {"float", AnimatorParameterType::Float},
    {"bool", AnimatorParameterType::Bool},
};

struct OpName {
  const char* name;
  ConditionMode mode;
};
// Only int and float conditions use these. If and IfNot have no spelling here, since they follow
// from a trigger or bool parameter's type.
constexpr OpName OP_NAMES[] = {
    {"==", ConditionMode::Equals},
    {"!=", ConditionMode::NotEqual},
    {">", ConditionMode::Greater},
    {"<", ConditionMode::Less},
};

void Complain(std::string_view source, const std::string& what) {
  Log::Error("AnimatorController " + std::string(source) + ": " + what);
}

// The caller must have checked that j is a number or boolean; get<float> throws on other kinds.
float NumberOrBool(const nlohmann::json& j) { return j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>(); }

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(const std::filesystem::path& file,
                                                                     std::string_view resourcePath) {
  std::string source = resourcePath.empty() ? file.string() : std::string(resourcePath);
  Resources::SharedText text = Resources::ReadText(file);
  if (!text) {
    Complain(source, "cannot read the file");
    return nullptr;
  }
  // Its key index, when the tool that wrote it left one beside it; one that
  // does not fit these bytes is said and left aside.
  std::filesystem::path indexFile = file;
  // Swaps the last extension, so Robot.json looks for Robot.keys.json beside it. A missing index
  // is normal and passes silently; only one that is present but rejected is warned about.
  indexFile.replace_extension(".keys.json");
  std::optional<detail::KeyIndex> index;
  if (std::optional<std::string> indexText = Resources::ReadFile(indexFile)) {
    std::string why;
    index = detail::ReadKeyIndex(*indexText, *text, why);
    if (!index)
      Log::Warning("AnimatorController " + source + ": its key index " + indexFile.filename().string() + " " + why +
                   "; its key lists are read in full");
  }
  // The pointer refers to the local index above, so it is valid only for the duration of this
  // call.
  return FromShared(text, source, index ? &*index : nullptr);
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string_view source) {
  // The text is copied into shared storage because clips may read their keys from it long after
  // the caller's view has ended.
  return FromShared(Resources::ShareText(std::string(text)), source, nullptr);
}

// The clips keep the text their key lists are read from when they first play.
std::shared_ptr<AnimatorController> AnimatorController::FromShared(const Resources::SharedText& text,
                                                                   std::string_view source,
                                                                   detail::KeyIndex* index) {
  detail::ControllerText read;
  // On success the key lists stay out of the JSON tree, and read hands them to the clips as Build
  // reaches each state.
  if (detail::ReadControllerText(text, read, index)) return Build(read.tree, source, &read);
  // Not JSON, or a key list out of the usual shape: the plain reading says what is wrong.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Complain(source, "not valid JSON");
    return nullptr;
  }
  return FromJson(j, source);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string_view source) {
  return Build(j, source, nullptr);
}

std::shared_ptr<AnimatorController> AnimatorController::Build(const nlohmann::json& j, std::string_view source,
                                                              detail::ControllerText* read) {
  auto controller = std::make_shared<AnimatorController>();
  controller->source_ = std::string(source);
  if (!j.is_object()) {
    Complain(source, "not a JSON object");
    return nullptr;
  }
  // A missing list counts as empty. That is fine for parameters and transitions, but an empty
  // state list makes ReadStates fail.
  if (!controller->ReadParameters(j.value("parameters", nlohmann::json::array()))) return nullptr;
  if (!controller->ReadStates(j.value("states", nlohmann::json::array()), read)) return nullptr;
  controller->ReadTransitions(j.value("transitions", nlohmann::json::array()));
  if (j.contains("defaultState")) {
    // A name that is not a string becomes empty, which no state can have, so it takes the same
    // path as an unknown name: an error line, and the graph starts in state 0.
    std::string name = j["defaultState"].is_string() ? j["defaultState"].get<std::string>() : "";
    int index = controller->FindState(name);
    if (index < 0)
      Complain(source, "no state " + name + " to start in");
    else
      controller->defaultState_ = index;
  }
  return controller;
}

bool AnimatorController::ReadParameters(const nlohmann::json& j) {
  if (!j.is_array()) {
    Complain(source_, "parameters is not a list");
    return false;
  }
  for (const auto& p : j) {
    std::string name = p.is_object() ? p.value("name", std::string()) : "";
    std::string type = p.is_object() ? p.value("type", std::string()) : "";
    auto it = std::find_if(std::begin(TYPE_NAMES), std::end(TYPE_NAMES),
                           [&](const TypeName& t) { return type == t.name; });
    if (name.empty() || it == std::end(TYPE_NAMES)) {
      Complain(source_, "parameter \"" + name + "\" needs a name and a type (trigger, int, float or bool)");
      continue;
    }
    // The first declaration wins; the later one is dropped whole, its default included.
    if (FindParameter(name)) {
      Complain(source_, "parameter " + name + " is declared twice");
      continue;
    }
    AnimatorParameter param{name, it->type, 0};
    // A default of another kind is ignored and leaves 0. Booleans are stored as numbers, so true
    // becomes 1.
    if (p.contains("default") && (p["default"].is_number() || p["default"].is_boolean()))
      param.defaultValue = NumberOrBool(p["default"]);
    parameters_.push_back(param);
  }
  return true;
}

bool AnimatorController::ReadStates(const nlohmann::json& j, detail::ControllerText* read) {
  if (!j.is_array()) {
    Complain(source_, "states is not a list");
    return false;
  }
  // i is the position in the authored list, which KeysOf expects. It can differ from the position
  // in states_: if entry 0 is rejected, entry 1 becomes States()[0] but still takes its keys from
  // KeysOf(1).
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& s = j[i];
    AnimatorState state;
    state.name = s.is_object() ? s.value("name", std::string()) : "";
    // "Any" is refused because transitions use it for every state. Names must be unique, as
    // FindState returns the first match.
    if (state.name.empty() || state.name == ANY_STATE || FindState(state.name) >= 0) {
      Complain(source_, "a state needs a name of its own (\"" + state.name + "\")");
      continue;
    }
    std::string error;
    // A state dropped here also takes down the transitions that name it, since their lookup will
    // fail later.
    if (!AnimationClip::FromJson(s.value("clip", nlohmann::json()), state.clip, error, read ? read->KeysOf(i) : nullptr)) {
      Complain(source_, "state " + state.name + ": " + error);
      continue;
    }
    state.speed = s.value("speed", 1.0f);
    state.speedParameter = s.value("speedParameter", std::string());
    const AnimatorParameter* speed = FindParameter(state.speedParameter);
    // A bad speed parameter costs only the parameter: the state stays and plays at its own fixed
    // speed.
    if (!state.speedParameter.empty() && (!speed || speed->type != AnimatorParameterType::Float)) {
      Complain(source_, "state " + state.name + ": speed parameter " + state.speedParameter + " is no float");
      state.speedParameter.clear();
    }
    // FindParameter points into parameters_, so the distance from its start is the index. This
    // relies on all parameters having been read already.
    if (!state.speedParameter.empty()) state.speedParameterIndex = static_cast<int>(speed - parameters_.data());
    states_.push_back(std::move(state));
  }
  if (states_.empty()) {
    Complain(source_, "no states");
    return false;
  }
  return true;
}

void AnimatorController::ReadTransitions(const nlohmann::json& j) {
  if (!j.is_array()) {
    // Unlike the other two lists, a malformed one is not fatal: the graph is still built, just
    // without transitions.
    Complain(source_, "transitions is not a list");
    return;
  }
  for (const auto& t : j) {
    AnimatorTransition transition;
    std::string error;
    if (ReadTransition(t, transition, error))
      transitions_.push_back(std::move(transition));
    else
      Complain(source_, "transition " + t.dump() + ": " + error);
  }
}

bool AnimatorController::ReadTransition(const nlohmann::json& j, AnimatorTransition& out, std::string& error) const {
  if (!j.is_object()) {
    error = "not an object";
    return false;
  }
  out.from = j.value("from", std::string(ANY_STATE));
  // Any-state is stored as an empty name with fromState left at -1; Animator::PickTransition tests
  // for the empty name.
  if (out.from == ANY_STATE)
    out.from.clear();
  else if ((out.fromState = FindState(out.from)) < 0) {
    error = "no state " + out.from;
    return false;
  }
  out.to = j.value("to", std::string());
  if ((out.toState = FindState(out.to)) < 0) {
    error = "no state " + out.to;
    return false;
  }
  // The key's presence alone makes the transition wait on time, so an exitTime of 0 still sets
  // hasExitTime.
  if (j.contains("exitTime")) {
    out.hasExitTime = true;
    out.exitTime = j.value("exitTime", 1.0f);
  }
  out.canTransitionToSelf = j.value("canTransitionToSelf", true);
  for (const auto& c : j.value("conditions", nlohmann::json::array())) {
    AnimatorCondition condition;
    // One bad condition rejects the whole transition; leaving out just that condition would let it
    // fire more easily than written.
    if (!ReadCondition(c, condition, error)) return false;
    out.conditions.push_back(condition);
  }
  // Without conditions or an exit time it would fire on every frame.
  if (out.conditions.empty() && !out.hasExitTime) {
    error = "needs a condition or an exit time";
    return false;
  }
  return true;
}

bool AnimatorController::ReadCondition(const nlohmann::json& j, AnimatorCondition& out, std::string& error) const {
  // Anything but an object gets an empty name, which matches no parameter, so the value and op
  // lookups below only run on objects.
  out.parameter = j.is_object() ? j.value("parameter", std::string()) : "";
  const AnimatorParameter* param = FindParameter(out.parameter);
  if (!param) {
    error = "no parameter \"" + out.parameter + "\"";
    return false;
  }
  out.parameterIndex = static_cast<int>(param - parameters_.data());
  // The default of true lets a trigger or bool condition name just its parameter. An int or float
  // one cannot omit the value, because the check further down insists on a real number.
  const nlohmann::json value = j.value("value", nlohmann::json(true));
  if (!value.is_number() && !value.is_boolean()) {
    error = "value of " + out.parameter + " is no number";
    return false;
  }
  switch (param->type) {
    case AnimatorParameterType::Trigger:
      // The value plays no part for a trigger: the condition holds whenever the trigger is set.
      out.mode = ConditionMode::If;
      return true;
    case AnimatorParameterType::Bool:
      // Both false and 0 ask for the parameter to be off, and anything else asks for it to be on.
      out.mode = NumberOrBool(value) != 0 ? ConditionMode::If : ConditionMode::IfNot;
      return true;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float: {
      std::string op = j.value("op", std::string("=="));
      auto it = std::find_if(std::begin(OP_NAMES), std::end(OP_NAMES), [&](const OpName& o) { return op == o.name; });
      if (it == std::end(OP_NAMES) || !value.is_number()) {
        error = out.parameter + " needs an op (==, !=, >, <) and a number";
        return false;
      }
      out.mode = it->mode;
      out.threshold = value.get<float>();
      return true;
    }
  }
  return false;
}

// The result is the position in States(), which is how the animator addresses states. While states
// are still being read it sees only those accepted so far, which is enough to catch duplicates.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into parameters_ itself, not to a copy, since callers here and
// Animator::ValueOf subtract the list's start to get an index. It is null for an unknown or empty
// name.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
