#include "engine/time/Routine.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Handle = Routine::Handle;

struct Entry {
  uint64_t id;
  Component* owner;
  std::string name;
  std::vector<Handle> stack;  // nested calls, innermost last
  bool dead = false;
  bool running = false;
};

struct Scheduler {
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<uint64_t, Entry*> byId;
  // Live routines per owner: stopping those of an owner with none (every
  // component's end) walks nothing.
  std::unordered_map<const Component*, int> perOwner;
  uint64_t nextId = 1;
  Entry* current = nullptr;
  bool ticking = false;
};

// Never destroyed: components still alive when the process exits stop their
// routines from their destructors, after other statics may be gone.
Scheduler& S() {
  static Scheduler* s = new Scheduler;
  return *s;
}

void DestroyFrames(Entry& e) {
  // Innermost first, as the frames unwind.
  while (!e.stack.empty()) {
    Handle h = e.stack.back();
    e.stack.pop_back();
    h.destroy();
  }
}

void Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  Scheduler& s = S();
  s.byId.erase(e.id);
  if (e.owner) {
    auto it = s.perOwner.find(e.owner);
    if (it != s.perOwner.end() && --it->second <= 0) s.perOwner.erase(it);
  }
  // A routine that stops itself is still on the stack; its frames go after it suspends.
  if (!e.running) DestroyFrames(e);
}

bool Ready(const RoutineWait& w) {
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frame: return Time::FrameCount() > static_cast<long>(w.until);
    case RoutineWait::Kind::Seconds: return Time::Now() >= w.until;
    case RoutineWait::Kind::RealSeconds: return Time::UnscaledNow() >= w.until;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    case RoutineWait::Kind::Routine: return !Routines::IsRunning(RoutineHandle{w.routine});
  }
  return true;
}

// Resumes the innermost frame and keeps going through nested starts and ends
// until the routine waits or finishes.
void Run(Entry& e) {
  Scheduler& s = S();
  Entry* saved = s.current;
  s.current = &e;
  e.running = true;
  while (!e.dead && !e.stack.empty()) {
    Handle top = e.stack.back();
    top.promise().wait = {};
    top.resume();
    if (e.dead) break;
    if (e.stack.back() != top) continue;  // a nested routine was pushed: run it now
    if (top.done()) {
      e.stack.pop_back();
      top.destroy();
      continue;  // the caller resumes at once
    }
    break;  // it waits; even a wait that already holds is checked next frame
  }
  e.running = false;
  s.current = saved;
  if (e.dead) DestroyFrames(e);
  if (e.stack.empty() && !e.dead) Kill(e);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("routine failed: ") + ex.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> caller) {
  Entry* e = S().current;
  Handle child = Release();
  if (!e) {  // awaited outside the scheduler: nothing can resume it
    child.destroy();
    return;
  }
  caller.promise().wait = {};
  e->stack.push_back(child);
}

bool RoutineHandle::IsRunning() const { return Routines::IsRunning(*this); }

namespace {
WaitBase Wait(RoutineWait::Kind kind, double until = 0) {
  WaitBase w;
  w.wait.kind = kind;
  w.wait.until = until;
  return w;
}
}  // namespace

// Frame waits remember this frame's number; they are over once a later frame runs.
WaitBase NextFrame() { return Wait(RoutineWait::Kind::Frame, static_cast<double>(Time::FrameCount())); }

WaitBase WaitForSeconds(float seconds) {
  return Wait(RoutineWait::Kind::Seconds, static_cast<double>(Time::Now()) + seconds);
}

WaitBase WaitForSecondsRealtime(float seconds) {
  return Wait(RoutineWait::Kind::RealSeconds, static_cast<double>(Time::UnscaledNow()) + seconds);
}

WaitBase WaitUntil(std::function<bool()> condition) {
  WaitBase w = Wait(RoutineWait::Kind::Until);
  w.wait.condition = std::move(condition);
  return w;
}

WaitBase WaitFor(RoutineHandle started) {
  WaitBase w = Wait(RoutineWait::Kind::Routine);
  w.wait.routine = started.id;
  return w;
}

RoutineHandle Routines::Start(Component* owner, Routine routine, std::string name) {
  if (!routine) return {};
  Scheduler& s = S();
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = s.nextId++;
  e.owner = owner;
  if (owner) ++s.perOwner[owner];
  e.name = std::move(name);
  e.stack.push_back(routine.Release());
  s.byId[e.id] = &e;
  s.entries.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  Run(e);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  auto it = S().byId.find(handle.id);
  if (it != S().byId.end()) Kill(*it->second);
}

void Routines::Stop(Component* owner, std::string_view name) {
  if (!S().perOwner.count(owner)) return;
  for (auto& e : S().entries)
    if (!e->dead && e->owner == owner && e->name == name) Kill(*e);
}

void Routines::StopAll(Component* owner) {
  if (!S().perOwner.count(owner)) return;
  for (auto& e : S().entries)
    if (!e->dead && e->owner == owner) Kill(*e);
}

bool Routines::IsRunning(RoutineHandle handle) { return handle.id && S().byId.count(handle.id) > 0; }

int Routines::Count() { return static_cast<int>(S().byId.size()); }

void Routines::Tick() {
  Scheduler& s = S();
  s.ticking = true;
  // Routines started during this pass wait for the next frame.
  size_t count = s.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *s.entries[i];
    if (e.dead || e.stack.empty()) continue;
    if (Ready(e.stack.back().promise().wait)) Run(e);
  }
  s.ticking = false;
  std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void Routines::Clear() {
  Scheduler& s = S();
  for (auto& e : s.entries) Kill(*e);
  // From inside a routine its entry is still in use; the next tick drops it.
  if (!s.ticking && !s.current) s.entries.clear();
}

}  // namespace engine
