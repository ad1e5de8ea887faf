#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/time/Routine.h"

namespace engine {

World::World() { FrameLoop::Get().SetStages(this); }

// The frame loop outlives the world (it was made first), so it is told.
World::~World() { FrameLoop::Get().SetStages(nullptr); }

World::PassScope::PassScope() { ++World::Get().scopeDepth_; }
World::PassScope::~PassScope() { World::Get().LeavePass(); }

void World::NoteSceneChange(const GameObject* where) {
  ++sceneVersion_;
  if (where) ++where->Root()->treeVersion_;
}

void World::LeavePass() {
  if (--scopeDepth_ > 0 || deferredRoots_.empty()) return;
  // Still inside a scope: what their hooks ask for joins this loop.
  ++scopeDepth_;
  while (!deferredRoots_.empty()) {
    std::vector<Ref<GameObject>> doomed;
    doomed.swap(deferredRoots_);
    for (auto& o : doomed)
      if (o) DestroyNow(o.Get());
  }
  --scopeDepth_;
}

void World::AddRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> World::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto taken = std::move(*it);
  roots_.erase(it);
  return taken;
}

void World::Enliven(Component* c) {
  PassScope scope;
  c->live_ = true;
  c->liveSlot_ = static_cast<int>(live_.items.size());
  live_.items.push_back(c);
  JoinPasses(c);
  if (!c->started_ && c->startSlot_ < 0) {
    c->startSlot_ = static_cast<int>(pendingStart_.size());
    pendingStart_.push_back(c);
  }
  c->OnEnable();
}

void World::Retire(Component* c) {
  PassScope scope;
  Unlink(c);
  c->OnDisable();
}

namespace {

// Leaves a hole at the component's slot, so a walk under way keeps its place.
void Vacate(std::vector<Component*>& list, int& slot, const Component* c) {
  if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == c) list[slot] = nullptr;
  slot = -1;
}

template <class List>
void Vacate(List& list, int& slot, const Component* c) {
  if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[slot] == c) {
    list.items[slot] = nullptr;
    ++list.holes;
  }
  slot = -1;
}

// Drops the holes, keeping the order; slotOf names each component's index.
template <class List, class SlotOf>
void Squeeze(List& list, SlotOf slotOf) {
  std::erase(list.items, nullptr);
  for (size_t i = 0; i < list.items.size(); ++i) slotOf(*list.items[i]) = static_cast<int>(i);
  list.holes = 0;
}

// Holes are compacted away once there are more of them than components, and
// at least this many: a pass then walks at most twice the live components.
constexpr size_t MIN_HOLES_TO_COMPACT = 64;

template <class List>
bool WorthCompacting(const List& list, bool everyHole) {
  if (list.holes == 0) return false;
  return everyHole || (list.holes >= MIN_HOLES_TO_COMPACT && list.holes * 2 >= list.items.size());
}

}  // namespace

// A component is known to lack a hook only once its hookless base has run;
// until then it is walked in every pass.
// What changes only the picture rests while nothing draws it.
void World::JoinPasses(Component* c) {
  const bool rest = c->pictureOnly_ && !drawing_;
  for (int p = 0; p < STEP_PASSES; ++p) {
    if (c->hooklessPasses_ & (1u << p) || c->passSlot_[p] >= 0) continue;
    if (rest && p != static_cast<int>(StepPass::Fixed)) continue;
    c->passSlot_[p] = static_cast<int>(stepLists_[p].items.size());
    stepLists_[p].items.push_back(c);
  }
  if (rest && c->restSlot_ < 0) {
    c->restSlot_ = static_cast<int>(resting_.items.size());
    resting_.items.push_back(c);
  }
}

void World::Rest(Component* c) {
  if (!c->live_ || c->restSlot_ >= 0) return;
  Vacate(stepLists_[static_cast<int>(StepPass::Frame)], c->passSlot_[static_cast<int>(StepPass::Frame)], c);
  Vacate(stepLists_[static_cast<int>(StepPass::Late)], c->passSlot_[static_cast<int>(StepPass::Late)], c);
  c->restSlot_ = static_cast<int>(resting_.items.size());
  resting_.items.push_back(c);
}

// Joins the walks' ends: the passes' order among those awake is kept.
void World::Wake(Component* c) {
  if (c->restSlot_ < 0) return;
  Vacate(resting_, c->restSlot_, c);
  if (c->live_ && !(c->pictureOnly_ && !drawing_)) JoinPasses(c);
  else if (c->live_) Rest(c);
}

void World::SetDrawing(bool drawing) {
  if (drawing == drawing_) return;
  drawing_ = drawing;
  if (drawing) {
    // Everything resting wakes, in the order it went to rest.
    std::vector<Component*> resting;
    resting.swap(resting_.items);
    resting_.holes = 0;
    for (Component* c : resting)
      if (c) {
        c->restSlot_ = -1;
        if (c->live_) JoinPasses(c);
      }
    return;
  }
  for (Component* c : live_.items)
    if (c && c->pictureOnly_) Rest(c);
}

void World::DropFromPass(Component* c, StepPass pass) {
  const int p = static_cast<int>(pass);
  c->hooklessPasses_ |= 1u << p;
  Vacate(stepLists_[p], c->passSlot_[p], c);
}

// Out of the live list, the step passes and the Start list, without a hook.
void World::Unlink(Component* c) {
  c->live_ = false;
  Vacate(live_, c->liveSlot_, c);
  for (int p = 0; p < STEP_PASSES; ++p) Vacate(stepLists_[p], c->passSlot_[p], c);
  Vacate(resting_, c->restSlot_, c);
  DropPendingStart(c);
}

// Leaves a hole so the other components keep their place in the Start order.
void World::DropPendingStart(Component* c) { Vacate(pendingStart_, c->startSlot_, c); }

void World::Compact(bool everyHole) {
  if (passDepth_ > 0) return;
  if (WorthCompacting(live_, everyHole)) Squeeze(live_, [](Component& c) -> int& { return c.liveSlot_; });
  for (int p = 0; p < STEP_PASSES; ++p)
    if (WorthCompacting(stepLists_[p], everyHole))
      Squeeze(stepLists_[p], [p](Component& c) -> int& { return c.passSlot_[p]; });
  if (WorthCompacting(resting_, everyHole)) Squeeze(resting_, [](Component& c) -> int& { return c.restSlot_; });
}

template <class Fn>
void World::Pass(StepPass pass, Fn fn) {
  PassScope scope;
  ++passDepth_;
  // Components enabled during the pass join from the next one; the list is
  // read by index because hooks add to it.
  std::vector<Component*>& list = stepLists_[static_cast<int>(pass)].items;
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_ && !c->destroying_) fn(*c);
  }
  --passDepth_;
  Compact();
}

void World::RunStarts() {
  PassScope scope;
  // Components enabled by a Start join the end of the list and start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    pendingStart_[i] = nullptr;
    c->startSlot_ = -1;
    if (!c->live_ || c->started_ || c->destroying_) continue;  // one on its way out never starts
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::FixedUpdate() {
  Pass(StepPass::Fixed, [](Component& c) { c.FixedUpdate(); });
}
void World::Update() {
  Pass(StepPass::Frame, [](Component& c) { c.Update(); });
}
void World::LateUpdate() {
  lateTime_ += Time::DeltaTime();
  Pass(StepPass::Late, [](Component& c) { c.LateUpdate(); });
}

void World::ForEachLive(const std::function<void(Component&)>& fn) {
  PassScope scope;
  ++passDepth_;
  size_t count = live_.items.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live_.items[i]; c && c->live_) fn(*c);
  --passDepth_;
  Compact();
}

int World::LiveCount() const { return static_cast<int>(live_.items.size() - live_.holes); }

namespace {

// Rounds of a subtree's teardown before the rest goes without its hooks.
constexpr int MAX_TEARDOWN_ROUNDS = 8;

// The subtree, each object after its children; lastFirst takes the children from the last one.
void CollectDeepestFirst(GameObject* object, bool lastFirst, std::vector<Ref<GameObject>>& out) {
  Transform* t = object->GetTransform();
  int count = t->ChildCount();
  for (int k = 0; k < count; ++k)
    CollectDeepestFirst(t->GetChild(lastFirst ? count - 1 - k : k)->GetGameObject(), lastFirst, out);
  out.emplace_back(object);
}

}  // namespace

// OnDisable on whatever in the subtree is live, then OnDestroy on whatever
// woke; true when a hook ran. The lists are walked by index: hooks may add
// components, children, or enable what was disabled. Routines stop in the
// first round and, later, with each OnDisable.
bool World::TeardownRound(GameObject* object, bool firstRound) {
  std::vector<Ref<GameObject>> disableOrder;
  std::vector<Ref<GameObject>> destroyOrder;
  CollectDeepestFirst(object, true, disableOrder);
  CollectDeepestFirst(object, false, destroyOrder);
  for (auto& o : disableOrder) o->destroying_ = true;
  bool ran = false;
  for (auto& o : disableOrder) {
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      bool live = c->live_;
      if (live) {
        Retire(c);
        ran = true;
      }
      if (live || firstRound) Routines::StopAll(c);
    }
  }
  for (auto& o : destroyOrder) {
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->awoken_ || c->live_) continue;  // one enabled again is disabled next round first
      c->awoken_ = false;
      c->OnDestroy();
      ran = true;
    }
  }
  return ran;
}

// Unlinks what is still live without its hooks, so nothing freed stays in the passes.
void World::Forget(GameObject* object) {
  std::vector<Ref<GameObject>> subtree;
  CollectDeepestFirst(object, false, subtree);
  for (auto& o : subtree)
    for (auto& c : o->components_)
      if (c->live_) Unlink(c.get());
}

void World::DestroyNow(GameObject* object) {
  PassScope scope;
  // Every component of the subtree is disabled before any is destroyed; what
  // those hooks wake goes in the next round.
  bool woke = true;
  for (int round = 0; woke && round < MAX_TEARDOWN_ROUNDS; ++round) woke = TeardownRound(object, round == 0);
  if (woke) {
    Log::Error("World: \"" + object->Name() + "\" kept waking objects while it was destroyed; the rest went without their hooks");
    Forget(object);
  }
  object->transform_.Detach().reset();
}

void World::DestroyNow(Component* component) {
  PassScope scope;
  GameObject* owner = component->owner_;
  if (component->live_) Retire(component);
  Routines::StopAll(component);
  if (component->awoken_) {
    component->awoken_ = false;
    component->OnDestroy();
  }
  auto& list = owner->components_;
  auto found = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
  if (found != list.end()) list.erase(found);
  owner->ForgetLookups();
}

void World::FlushDestroyed() {
  PassScope scope;
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(pendingComponents_);
    std::vector<Ref<GameObject>> objects;
    objects.swap(pendingObjects_);
    for (auto& c : components)
      if (c) DestroyNow(c.Get());
    for (auto& o : objects)
      if (o) DestroyNow(o.Get());
  }
}

void World::UnloadScene() {
  std::vector<Ref<GameObject>> doomed;
  for (auto& root : roots_)
    if (!root->KeptAcrossLoads()) doomed.emplace_back(root.get());
  DestroyRoots(doomed);
}

void World::Clear() {
  std::vector<Ref<GameObject>> doomed;
  for (auto& root : roots_) doomed.emplace_back(root.get());
  DestroyRoots(doomed);
  // During a pass the pending lists stay: their handles die with the objects.
  if (InPass()) return;
  pendingObjects_.clear();
  pendingComponents_.clear();
  for (Component* c : pendingStart_)
    if (c) c->startSlot_ = -1;
  pendingStart_.clear();
  Compact(true);
}

void World::DestroyRoots(const std::vector<Ref<GameObject>>& doomed) {
  if (InPass()) {
    for (auto& o : doomed) {
      if (!o) continue;
      o->destroying_ = true;  // no longer found
      deferredRoots_.push_back(o);
    }
    return;
  }
  for (auto& o : doomed)
    if (o) DestroyNow(o.Get());
}

}  // namespace engine
