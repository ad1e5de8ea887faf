// The state graph an Animator runs, authored as JSON: parameters, states with
// their clips, and transitions with conditions. Loaded once per path and shared.
//
//   {"parameters": [{"name": "Walk", "type": "trigger"}, {"name": "WalkSpeed", "type": "float", "default": 1}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle"}, {"name": "Walk", "speedParameter": "WalkSpeed",
//                "clip": {"kind": "walk", "length": 0.8, "leftLeg": "L Thigh", "rightLeg": "R Thigh"}}],
//    "transitions": [{"from": "Any", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
//                    {"from": "Bow", "to": "Idle", "exitTime": 1}]}
//
// Conditions: a trigger or bool {"parameter": "Fly"} (a bool may add "value": false);
// an int or float {"parameter": "WalkDir", "op": "==", "value": -1} with op ==, !=, >, <.
// A transition fires when all its conditions hold and, with "exitTime" (in
// cycles of the source clip), once that much has played. "from" defaults to
// "Any"; transitions from any state come first, then the current state's, each
// group in the order written. The first state is the default unless named.
// The clip of a state is described in AnimationClip.h.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace detail {
struct ControllerText;
struct KeyIndex;
}

enum class AnimatorParameterType { Trigger, Int, Float, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // ints and bools too (0 is false)
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  int parameterIndex = -1;  // in Parameters(), resolved on loading
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" for any state
  std::string to;
  int fromState = -1;  // indices in States(), resolved on loading; -1: any state
  int toState = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;               // in cycles of the source state's clip
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying speed, or ""
  int speedParameterIndex = -1;  // in Parameters(), -1 without one
};

class AnimatorController {
 public:
  static constexpr const char* ANY_STATE = "Any";
  static constexpr ResourceKind kKind = ResourceKind::Text;  // "Anim/Robot" -> Anim/Robot.json

  // Reads a controller file; null with an error line when it cannot be used.
  // Log lines name the resource path when there is one, else the file.
  static std::shared_ptr<AnimatorController> LoadFromFile(const std::filesystem::path& file,
                                                          std::string_view resourcePath = {});
  // Builds from JSON; source names it in log lines. Broken states and
  // transitions are logged and left out; null only when nothing usable remains.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string_view source);
  static std::shared_ptr<AnimatorController> FromText(std::string_view text, std::string_view source);

  const std::string& Source() const { return source_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;  // -1 when absent
  const AnimatorParameter* FindParameter(std::string_view name) const;

 private:
  bool ReadParameters(const nlohmann::json& j);
  static std::shared_ptr<AnimatorController> FromShared(const Resources::SharedText& text, std::string_view source,
                                                        detail::KeyIndex* index);
  // read: the key lists read aside from the tree (moved into the clips), or null.
  static std::shared_ptr<AnimatorController> Build(const nlohmann::json& j, std::string_view source,
                                                   detail::ControllerText* read);
  bool ReadStates(const nlohmann::json& j, detail::ControllerText* read);
  void ReadTransitions(const nlohmann::json& j);
  bool ReadTransition(const nlohmann::json& j, AnimatorTransition& out, std::string& error) const;
  bool ReadCondition(const nlohmann::json& j, AnimatorCondition& out, std::string& error) const;

  std::string source_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
