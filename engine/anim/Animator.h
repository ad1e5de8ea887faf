// Runs an authored state graph on its object: named trigger, integer, float
// and bool parameters move it between states whose clips pose child bones.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

// Transitions are checked once per frame in LateUpdate, after the frame's
// updates, routines and tweens, so a parameter set anywhere in the frame moves
// the graph in that same frame. At most one transition fires per frame; the
// triggers of its conditions are consumed, other triggers stay set.
// Deactivation puts the bones back to their rest pose and the graph back to
// its default state and parameter values, so a reused object starts afresh.
// A graph that cannot move until a parameter is set, while nothing draws the
// scene, rests out of the world's LateUpdate walk: its time is caught up (at
// the speed it has then) when it is read, a parameter is set, a state is
// played, or the scene is drawn again.
// The pose is a function of the state's time and only shows in the picture:
// while nothing draws the scene the graph keeps moving but the bones are not
// posed, and the next drawn frame poses them for the time reached. (No
// template hangs a collider on an animated bone.)
class Animator : public Component {
 public:
  COMPONENT_TYPE();

  std::string controller;  // resource path of the state graph ("Anim/Robot"), loaded on first use
  float speed = 1;         // playback rate of every state

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  std::string CurrentStateName() const;  // "" without a usable controller
  float CurrentStateTime() const;        // seconds in the current state, speed applied
  float NormalizedTime() const;          // cycles of the current clip played so far
  void Play(std::string_view stateName); // enters the state at once, from its start

  // Uses this graph instead of loading `controller` (tools and tests).
  void SetController(std::shared_ptr<const AnimatorController> graph);
  const AnimatorController* Controller() const;

  // Moves the graph by dt seconds: time, then transitions, then the pose
  // (left as it was when pose is false).
  void Advance(float dt, bool pose = true);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  struct BoundBone {
    Ref<GameObject> object;
    ClipBone bone;
  };

  bool Ready() const;  // loads and binds the graph when needed
  void Bind() const;       // restarts the graph and finds its bones
  void Restart() const;    // the default state, every parameter at its default
  void BindBones() const;  // finds the bones unless they are found
  BoundBone BindBone(const std::string& path) const;
  Value* Lookup(std::string_view name, AnimatorParameterType type) const;
  Value* Writable(std::string_view name, AnimatorParameterType type);  // unsettles the graph
  Value& ValueOf(const AnimatorParameter* parameter) const;  // one of the graph's own
  void Warn(std::string_view key, const std::string& text) const;
  int PickTransition() const;
  bool Holds(const AnimatorCondition& condition) const;
  void Consume(const AnimatorTransition& transition);
  void EnterState(int index) const;
  void CatchUp(double lateTime) const;  // the time a resting graph has missed up to lateTime
  void Stir() const;                    // caught up, unsettled and back in the walk
  const std::vector<ClipBone>& Bones(int state) const;
  float StateSpeed(const AnimatorState& state) const;

  // The graph is loaded lazily, also from const getters.
  mutable std::shared_ptr<const AnimatorController> graph_;
  mutable std::string boundPath_;
  mutable std::vector<Value> values_;
  mutable std::vector<std::vector<BoundBone>> stateBones_;
  mutable std::vector<ClipBone> scratch_;
  mutable int scratchState_ = -1;  // the state scratch_ holds the bones of
  mutable int state_ = -1;
  mutable float stateTime_ = 0;
  // No transition can fire until a parameter is set or the state changes: the
  // last check found none, and none of those it looked at waits on the time.
  mutable bool settled_ = false;
  mutable double restingSince_ = -1;  // the world's LateTime when it went to rest, or -1
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
