/*
 * Steps a state graph through time, moves it along the first transition whose conditions hold, and
 * poses the bones of the state it ends in. Parameter values, current state and state time only
 * have meaning for the graph held in graph_, so Restart rebuilds them together whenever that graph
 * is replaced. Getters may be the first to need the graph, which is why const methods load and
 * bind it through Ready and the working fields are mutable. Writes and state changes pass through
 * Stir, so that a resting animator first accounts for missed time and then checks its transitions
 * again.
 */
#include "engine/anim/Animator.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(Animator, Field("controller", &Animator::controller), Field("speed", &Animator::speed));

namespace {

const char* TypeText(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
  }
  return "?";
}

}  // namespace

// Every parameter type shares one float slot. A trigger is 1 from here until a transition that
// tests it fires, or until ResetTrigger or a restart clears it.
void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Writable(name, AnimatorParameterType::Trigger)) v->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Writable(name, AnimatorParameterType::Trigger)) v->value = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = Lookup(name, AnimatorParameterType::Trigger);
  return v && v->value != 0;
}

// The value is held as a float, which represents whole numbers exactly up to 16,777,216 in either
// direction.
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Writable(name, AnimatorParameterType::Int)) v->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const Value* v = Lookup(name, AnimatorParameterType::Int);
  return v ? static_cast<int>(v->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Writable(name, AnimatorParameterType::Float)) v->value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Lookup(name, AnimatorParameterType::Float);
  return v ? v->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Writable(name, AnimatorParameterType::Bool)) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Lookup(name, AnimatorParameterType::Bool);
  return v && v->value != 0;
}

std::string Animator::CurrentStateName() const {
  return Ready() ? graph_->States()[state_].name : std::string();
}

float Animator::CurrentStateTime() const {
  if (!Ready()) return 0.0f;
  // A resting graph's stateTime_ lags behind, so the missed time is added before reading. This
  // does not wake the animator, and reading twice in a frame adds nothing the second time.
  CatchUp(World::Get().LateTime());
  return stateTime_;
}

float Animator::NormalizedTime() const {
  if (!Ready()) return 0.0f;
  CatchUp(World::Get().LateTime());
  // Not wrapped for looping clips: 2.0 seconds into a clip of length 0.8 gives 2.5.
  return stateTime_ / graph_->States()[state_].clip.length;
}

void Animator::Play(std::string_view stateName) {
  std::string name(stateName);
  if (!Ready()) {
    // The "state:" prefix keeps this warn-once key apart from the bare parameter names and the
    // "bone:" keys in the same set.
    Warn("state:" + name, "Animator " + Name() + ": no controller to play " + name);
    return;
  }
  int index = graph_->FindState(name);
  if (index < 0) {
    Warn("state:" + name, "Animator " + Name() + ": no state \"" + name + "\"");
    return;
  }
  EnterState(index);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> graph) {
  graph_ = std::move(graph);
  // Marks the current path as already bound; otherwise Ready would see a changed path and load
  // over the graph just given. Changing controller later still replaces it.
  boundPath_ = controller;
  Bind();
}

const AnimatorController* Animator::Controller() const { return Ready() ? graph_.get() : nullptr; }

void Animator::LateUpdate() {
  const float dt = Time::DeltaTime();
  if (restingSince_ >= 0) {  // woken by the scene being drawn: the frames it missed
    // Stops one dt short because Advance adds this frame itself. Resting since 10.0 and woken at
    // 12.0 with a dt of 0.1, it catches up 1.9 seconds here and Advance adds the last 0.1.
    CatchUp(World::Get().LateTime() - dt);
    // Cleared before Advance, which would otherwise call Stir and count this frame twice.
    restingSince_ = -1;
  }
  const bool drawing = World::Get().Drawing();
  Advance(dt * speed, drawing);
  // Tested after Advance, since its transition check is what sets settled_. The time is noted
  // before leaving the walk so that CatchUp knows where to resume.
  if (settled_ && !drawing && Ready()) {
    restingSince_ = World::Get().LateTime();
    Rest();
  }
}

// The bones are found again when the graph next moves them: an object that is
// being destroyed may have lost its children already.
void Animator::OnDisable() {
  if (!graph_ || state_ < 0) return;
  // Unfound bones have not moved since they were last put back.
  if (!stateBones_.empty()) graph_->States()[state_].clip.Restore(Bones(state_));
  // Comes after Restore because it resets state_, which tells whose bones have to be put back.
  Restart();
  stateBones_.clear();
  scratchState_ = -1;
}

// Time moves first, so exit times are judged with this step included, and the pose comes last, so
// a state entered now is shown from its time 0. The speed field is not applied here: LateUpdate
// has already multiplied it into dt.
void Animator::Advance(float dt, bool pose) {
  if (!Ready()) return;
  if (restingSince_ >= 0) Stir();
  stateTime_ += dt * StateSpeed(graph_->States()[state_]);
  int picked = settled_ ? -1 : PickTransition();
  if (picked >= 0) {
    const AnimatorTransition& t = graph_->Transitions()[picked];
    Consume(t);
    EnterState(t.toState);
  }
  if (pose) graph_->States()[state_].clip.Sample(stateTime_, Bones(state_));
}

bool Animator::Ready() const {
  if (boundPath_ != controller) {
    // Recorded before loading, so a path that fails is tried and reported once rather than on
    // every call.
    boundPath_ = controller;
    graph_ = controller.empty() ? nullptr : Resources::Load<AnimatorController>(controller);
    if (!graph_ && !controller.empty())
      Log::Warning("Animator " + Name() + ": cannot load controller " + controller);
    Bind();
  }
  return graph_ && state_ >= 0;
}

void Animator::Bind() const {
  // BindBones does nothing while this list is filled, so it must be emptied for a new graph's
  // bones to be found.
  stateBones_.clear();
  scratchState_ = -1;
  Restart();
  BindBones();
}

void Animator::Restart() const {
  restingSince_ = -1;  // the time starts again
  if (Resting()) const_cast<Animator*>(this)->Wake();
  settled_ = false;
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  if (!graph_) return;
  // Values are pushed in the order of Parameters(), because conditions and speed parameters
  // address them by that index. Triggers start unset whatever default was authored.
  for (const AnimatorParameter& p : graph_->Parameters())
    values_.push_back({p.type, p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue});
  state_ = graph_->DefaultState();
}

void Animator::BindBones() const {
  if (!graph_ || !stateBones_.empty()) return;
  // States name the same bones over and over: each path is looked up once
  // (nothing moves meanwhile, so a bone bound again would be bound the same).
  std::unordered_map<std::string, BoundBone> bound;
  for (const AnimatorState& s : graph_->States()) {
    std::vector<BoundBone> bones;
    for (std::string& path : s.clip.BonePaths()) {
      auto it = bound.find(path);
      if (it == bound.end()) {
        BoundBone bone = BindBone(path);
        it = bound.emplace(std::move(path), bone).first;
      }
      // A path that found no bone still gets an entry with a null transform, so positions keep
      // matching BonePaths().
      bones.push_back(it->second);
    }
    stateBones_.push_back(std::move(bones));
  }
}

Animator::BoundBone Animator::BindBone(const std::string& path) const {
  BoundBone bound;
  if (path.empty() || !GetTransform()) return bound;
  Transform* t = path == AnimationClip::OWN_OBJECT ? GetTransform() : GetTransform()->Find(path);
  if (!t) {
    Warn("bone:" + path, "Animator " + Name() + ": no bone \"" + path + "\"");
    return bound;
  }
  // A bone shared by several states keeps the rest pose it was first bound with.
  for (const auto& bones : stateBones_)
    for (const BoundBone& b : bones)
      if (b.bone.transform == t) return b;
  // The object reference is kept beside the raw transform pointer so that Bones can tell when the
  // pointer must no longer be used.
  bound.object = t->GetGameObject();
  bound.bone = {t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
  return bound;
}

// Built again only for another state, after a new binding, or once a bone's
// object has gone: sampling asks for the same bones every frame.
const std::vector<ClipBone>& Animator::Bones(int state) const {
  // OnDisable drops the bindings, so the first use afterwards finds the bones again.
  BindBones();
  const std::vector<BoundBone>& bound = stateBones_[state];
  bool stale = state != scratchState_ || scratch_.size() != bound.size();
  // Only an entry that still has a transform can go stale. One already nulled is passed over, so a
  // lost bone causes a single rebuild and not one per frame.
  for (size_t i = 0; !stale && i < bound.size(); ++i) stale = scratch_[i].transform && !bound[i].object;
  if (!stale) return scratch_;
  scratch_.clear();
  for (const BoundBone& b : bound) {
    ClipBone bone = b.bone;
    // Nulled, not removed: clips match bones to paths by position and skip those without a
    // transform.
    if (!b.object) bone.transform = nullptr;
    scratch_.push_back(bone);
  }
  scratchState_ = state;
  return scratch_;
}

// Null for an unknown name or a different type, which makes setters do nothing and getters return
// zero or false. Types must match exactly: GetFloat on an int parameter warns and returns 0. The
// pointer is good only until Restart refills values_.
Animator::Value* Animator::Lookup(std::string_view name, AnimatorParameterType type) const {
  const AnimatorParameter* p = Ready() ? graph_->FindParameter(name) : nullptr;
  if (!p) {
    Warn(name, "Animator " + Name() + ": unknown parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  if (p->type != type) {
    Warn(name, "Animator " + Name() + ": parameter \"" + std::string(name) + "\" is a " + TypeText(p->type) +
                   ", not a " + TypeText(type));
    return nullptr;
  }
  return &ValueOf(p);
}

Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type) {
  // Must precede the write: the missed time is then counted with the old value of a speed
  // parameter. After 5 seconds at rest, changing it from 1 to 2 adds 5 seconds, not 10.
  Stir();
  return Lookup(name, type);
}

Animator::Value& Animator::ValueOf(const AnimatorParameter* parameter) const {
  // The offset within Parameters() is the index in values_, so the pointer must come from this
  // graph's own list.
  return values_[parameter - graph_->Parameters().data()];
}

void Animator::Warn(std::string_view key, const std::string& text) const {
  if (warned_.insert(std::string(key)).second) Log::Warning(text);
}

int Animator::PickTransition() const {
  const auto& transitions = graph_->Transitions();
  const AnimatorState& current = graph_->States()[state_];
  float cycles = stateTime_ / current.clip.length;
  bool timed = false;
  // Transitions from any state are checked before the current state's own.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < transitions.size(); ++i) {
      const AnimatorTransition& t = transitions[i];
      bool fromAny = t.from.empty();
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && t.fromState != state_) continue;
      if (fromAny && !t.canTransitionToSelf && t.toState == state_) continue;
      // Noted before the conditions are tested, so any candidate with an exit time keeps the graph
      // checking each frame, even when its time has passed and only a parameter holds it back.
      timed = timed || t.hasExitTime;
      // With an exit time of 1 and a clip length of 0.8, this waits until stateTime_ reaches 0.8.
      if (t.hasExitTime && cycles < t.exitTime) continue;
      bool holds = true;
      for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
      if (holds) return static_cast<int>(i);
    }
  }
  // Reached only when nothing fired. Without timed candidates the outcome cannot change until Stir
  // runs, so Advance may skip the check.
  settled_ = !timed;
  return -1;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  float v = values_[condition.parameterIndex].value;
  switch (condition.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Equals: return v == condition.threshold;
    case ConditionMode::NotEqual: return v != condition.threshold;
    case ConditionMode::Greater: return v > condition.threshold;
    case ConditionMode::Less: return v < condition.threshold;
  }
  return false;
}

void Animator::Consume(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions) {
    Value& v = values_[c.parameterIndex];
    if (v.type == AnimatorParameterType::Trigger) v.value = 0;
  }
}

void Animator::EnterState(int index) const {
  // Runs while state_ is still the old state, whose speed applies to the missed time.
  Stir();
  // The next clip may not write the same channels, so whatever the old one moved has to go back to
  // rest first.
  if (state_ >= 0) graph_->States()[state_].clip.Restore(Bones(state_));
  state_ = index;
  stateTime_ = 0;
}

void Animator::CatchUp(double lateTime) const {
  if (restingSince_ < 0 || lateTime <= restingSince_) return;
  if (graph_ && state_ >= 0)
    stateTime_ += static_cast<float>(lateTime - restingSince_) * speed * StateSpeed(graph_->States()[state_]);
  // Moving the mark forward lets a later call add only the time since this one.
  restingSince_ = lateTime;
}

void Animator::Stir() const {
  CatchUp(World::Get().LateTime());
  restingSince_ = -1;
  settled_ = false;
  if (Resting()) const_cast<Animator*>(this)->Wake();
}

float Animator::StateSpeed(const AnimatorState& state) const {
  float s = state.speed;
  // Read afresh at each step, so a changed parameter takes effect at once; a value of 0 holds the
  // state's time still.
  if (state.speedParameterIndex >= 0) s *= values_[state.speedParameterIndex].value;
  return s;
}

}  // namespace engine
