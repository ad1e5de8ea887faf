#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTrack.h"

// Its easing header needs <cstdint> first on GCC 12.
#include <tweeny/easing.h>

namespace engine {
namespace {

struct Entry {
  uint64_t id = 0;
  Ref<Object> target;
  bool targeted = false;  // false: belongs to nothing and never ends early
  std::unique_ptr<tween::Track> track;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // within the current loop
  Ease ease = DEFAULT_EASE;
  bool relative = false;
  bool unscaled = false;
  int loops = 1;  // -1: for ever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool landed = false;  // a zero-length tween that already wrote its end value
  bool awaitingEnd = false;  // a retargeted tween between stretches: the next begins in a later pass
  bool dead = false;
  std::function<void()> onComplete;
};

struct Manager {
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<uint64_t, Entry*> byId;
  uint64_t nextId = 1;
  int hookId = 0;
  int tickDepth = 0;
  uint64_t passes = 0;  // Tweens phases begun
};

Manager& M() {
  static Manager m;
  return m;
}

// The hook is added with the first tween, and again if it was removed from
// the frame loop since.
void EnsureHooked() {
  Manager& m = M();
  FrameLoop& loop = FrameLoop::Get();
  if (m.hookId && loop.HasHook(m.hookId)) return;
  m.hookId = loop.AddHook(FrameLoop::Phase::Tweens, [] { Tweens::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Entry* FindLive(uint64_t id) {
  auto it = M().byId.find(id);
  return it == M().byId.end() ? nullptr : it->second;
}

bool TargetGone(const Entry& e) { return e.targeted && !e.target; }

bool LiveOn(const Entry& e, const Object* target) { return !e.dead && e.target.Get() == target; }

void Retire(Entry& e) {
  e.dead = true;
  M().byId.erase(e.id);
}

bool Backwards(const Entry& e) { return e.loopType == LoopType::Yoyo && e.loopsDone % 2 == 1; }

float EasedAt(const Entry& e, float progress) {
  return Evaluate(e.ease, Backwards(e) ? 1.0f - progress : progress);
}

// Where the last loop leaves the value: a yoyo with an even count ends at the start.
float FinalEased(const Entry& e) {
  bool backToStart = e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0;
  return backToStart ? 0.0f : 1.0f;
}

void Begin(Entry& e) {
  e.started = true;
  e.track->Begin(e.relative);
}

// Lands on the end value, retires the entry, then runs the callback: by then
// the tween is inactive, so the callback may restart or kill anything.
void Complete(Entry& e) {
  if (TargetGone(e)) {
    Retire(e);
    return;
  }
  if (!e.started && !e.landed) Begin(e);
  // Ends sent to it land in turn, as the tweens they stand for would: the last one shows.
  while (e.track->TakeEndFor(UINT64_MAX)) Begin(e);
  // A landed zero-length tween wrote its value already; writing it again now
  // would undo whatever was set since.
  if (!e.landed) e.track->Apply(FinalEased(e));
  Retire(e);
  auto callback = std::move(e.onComplete);
  e.onComplete = nullptr;
  if (callback) callback();
}

// Moves the entry on by dt and writes; false when it has just completed.
bool Step(Entry& e, float dt) {
  e.elapsed += dt;
  if (e.elapsed >= e.duration) {
    // A long frame may pass several loops at once.
    long passed = static_cast<long>(e.elapsed / e.duration);
    if (e.loops >= 0 && e.loopsDone + passed >= e.loops) {
      // A retargeted tween's stretch lands and the next one takes over, in
      // this pass or, sent during it, in the next.
      if (e.track->HasEndFor(M().passes)) {
        e.track->Apply(FinalEased(e));
        return true;
      }
      if (e.track->HasEndFor(UINT64_MAX)) {
        e.track->Apply(FinalEased(e));
        e.started = false;
        e.awaitingEnd = true;
        return false;
      }
      Complete(e);
      return false;
    }
    e.loopsDone = e.loops < 0 ? static_cast<int>((e.loopsDone + passed) % 2) : e.loopsDone + static_cast<int>(passed);
    e.elapsed = std::fmod(e.elapsed, e.duration);
  }
  e.track->Apply(EasedAt(e, e.elapsed / e.duration));
  return true;
}

void Advance(Entry& e, float dt) {
  if (!e.started) {
    e.delay -= dt;
    if (e.delay > 0) return;
    dt = -e.delay;
    e.delay = 0;
    if (e.awaitingEnd) {
      e.awaitingEnd = false;
      e.elapsed = 0;
      e.loopsDone = 0;
      e.track->TakeEndFor(M().passes);
    }
    if (!e.landed) Begin(e);
    e.started = true;
  }
  if (e.duration <= 0) {
    Complete(e);
    return;
  }
  if (!Step(e, dt)) return;
  // The ends sent since: each a fresh stretch from what the getter gives now,
  // moved by the same time, as a new tween begun in this pass would be.
  while (e.track->TakeEndFor(M().passes)) {
    e.elapsed = 0;
    e.loopsDone = 0;
    Begin(e);
    if (!Step(e, dt)) return;
  }
}

template <class T>
Tween MakeTo(Ref<Object> target, Tweens::Getter<T> getter, Tweens::Setter<T> setter, T to, float duration) {
  return tween::Start(target, std::make_unique<tween::ValueTrack<T>>(std::move(getter), std::move(setter), to),
                      duration);
}

template <class T>
Tween MakeFromTo(Ref<Object> target, Tweens::Setter<T> setter, T from, T to, float duration) {
  auto track = std::make_unique<tween::ValueTrack<T>>(nullptr, std::move(setter), to);
  track->SetStart(from);
  return tween::Start(target, std::move(track), duration);
}

}  // namespace

// ---- easing ----

namespace {
using Curve = float (*)(float);
template <class Easing>
constexpr Curve CurveOf(Easing) {
  return [](float p) { return Easing::template run<float>(p, 0.0f, 1.0f); };
}
// Indexed by Ease, in its order.
constexpr Curve CURVES[] = {
    CurveOf(tweeny::easing::linear),        CurveOf(tweeny::easing::quadraticIn),
    CurveOf(tweeny::easing::quadraticOut),  CurveOf(tweeny::easing::quadraticInOut),
    CurveOf(tweeny::easing::cubicIn),       CurveOf(tweeny::easing::cubicOut),
    CurveOf(tweeny::easing::cubicInOut),    CurveOf(tweeny::easing::sinusoidalIn),
    CurveOf(tweeny::easing::sinusoidalOut), CurveOf(tweeny::easing::sinusoidalInOut),
    CurveOf(tweeny::easing::backIn),        CurveOf(tweeny::easing::backOut),
    CurveOf(tweeny::easing::bounceOut),
};
static_assert(std::size(CURVES) == static_cast<size_t>(Ease::OutBounce) + 1);
}  // namespace

float Evaluate(Ease ease, float progress) {
  auto index = static_cast<size_t>(ease);
  float p = std::clamp(progress, 0.0f, 1.0f);
  if (index >= std::size(CURVES)) return p;
  // The curves' own ends can be a hair off; finished means exactly 1.
  if (p == 0.0f || p == 1.0f) return p;
  return CURVES[index](p);
}

// ---- starting ----

namespace tween {

Tween Start(Ref<Object> target, std::unique_ptr<Track> track, float duration) {
  // A target destroyed before the tween was even made: nothing to animate.
  if (target.IsGone()) return {};
  EnsureHooked();
  Manager& m = M();
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = m.nextId++;
  e.targeted = static_cast<bool>(target);
  e.target = std::move(target);
  e.track = std::move(track);
  e.duration = std::max(0.0f, duration);
  if (e.duration == 0) {
    e.track->Begin(false);
    e.track->Apply(1.0f);
    e.landed = true;
  }
  m.byId[e.id] = &e;
  m.entries.push_back(std::move(entry));
  return Tween(e.id);
}

}  // namespace tween

Tween Tweens::To(Ref<Object> t, Getter<float> g, Setter<float> s, float to, float d) { return MakeTo(t, g, s, to, d); }
Tween Tweens::To(Ref<Object> t, Getter<Vec2> g, Setter<Vec2> s, Vec2 to, float d) { return MakeTo(t, g, s, to, d); }
Tween Tweens::To(Ref<Object> t, Getter<Vec3> g, Setter<Vec3> s, Vec3 to, float d) { return MakeTo(t, g, s, to, d); }
Tween Tweens::To(Ref<Object> t, Getter<Vec4> g, Setter<Vec4> s, Vec4 to, float d) { return MakeTo(t, g, s, to, d); }
Tween Tweens::To(Ref<Object> t, Getter<Quat> g, Setter<Quat> s, Quat to, float d) { return MakeTo(t, g, s, to, d); }
Tween Tweens::FromTo(Ref<Object> t, Setter<float> s, float from, float to, float d) { return MakeFromTo(t, s, from, to, d); }
Tween Tweens::FromTo(Ref<Object> t, Setter<Vec2> s, Vec2 from, Vec2 to, float d) { return MakeFromTo(t, s, from, to, d); }
Tween Tweens::FromTo(Ref<Object> t, Setter<Vec3> s, Vec3 from, Vec3 to, float d) { return MakeFromTo(t, s, from, to, d); }
Tween Tweens::FromTo(Ref<Object> t, Setter<Vec4> s, Vec4 from, Vec4 to, float d) { return MakeFromTo(t, s, from, to, d); }
Tween Tweens::FromTo(Ref<Object> t, Setter<Quat> s, Quat from, Quat to, float d) { return MakeFromTo(t, s, from, to, d); }

// ---- the manager ----

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  // Collect first: completion callbacks may start tweens on the same target,
  // and those live on.
  std::vector<uint64_t> ids;
  for (auto& e : M().entries)
    if (LiveOn(*e, target)) ids.push_back(e->id);
  for (uint64_t id : ids) Tween(id).Kill(complete);
  return static_cast<int>(ids.size());
}

int Tweens::Kill(const Transform* transform, bool complete) {
  return transform ? Kill(transform->GetGameObject(), complete) : 0;
}

bool Tweens::IsTweening(const Transform* transform) {
  return transform && IsTweening(transform->GetGameObject());
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  return std::any_of(M().entries.begin(), M().entries.end(), [&](auto& e) { return LiveOn(*e, target); });
}

int Tweens::Count() { return static_cast<int>(M().byId.size()); }

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
  Manager& m = M();
  ++m.tickDepth;
  ++m.passes;
  // Tweens started from callbacks during this pass begin with the next one.
  size_t count = m.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *m.entries[i];
    if (e.dead) continue;
    if (TargetGone(e)) {
      Retire(e);
      continue;
    }
    Advance(e, e.unscaled ? unscaledDeltaTime : deltaTime);
  }
  --m.tickDepth;
  if (m.tickDepth == 0) std::erase_if(m.entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void Tweens::Clear() {
  Manager& m = M();
  for (auto& e : m.entries) e->dead = true;
  m.byId.clear();
  if (m.tickDepth == 0) m.entries.clear();
}

// ---- retargeting ----

namespace {
template <class T>
bool RetargetTo(Tween tween, const T& to) {
  Entry* e = FindLive(tween.Id());
  if (!e || e->landed || e->relative || e->delay > 0 || e->loops != 1 || e->onComplete || e->duration <= 0 ||
      TargetGone(*e))
    return false;
  auto* track = dynamic_cast<tween::ValueTrack<T>*>(e->track.get());
  if (!track || !track->HasGetter()) return false;
  // Made now, a tween begins in the next pass: inside a pass, the one after it.
  track->QueueEnd(to, M().passes + 1);
  return true;
}
}  // namespace

bool Tweens::Retarget(Tween tween, float to) { return RetargetTo(tween, to); }
bool Tweens::Retarget(Tween tween, Vec2 to) { return RetargetTo(tween, to); }
bool Tweens::Retarget(Tween tween, Vec3 to) { return RetargetTo(tween, to); }
bool Tweens::Retarget(Tween tween, Vec4 to) { return RetargetTo(tween, to); }

// ---- the handle ----

bool Tween::IsActive() const { return FindLive(id_) != nullptr; }

void Tween::Kill(bool complete) const {
  Entry* e = FindLive(id_);
  if (!e) return;
  if (complete)
    Complete(*e);
  else
    Retire(*e);
}

Tween Tween::SetEase(Ease ease) const {
  if (Entry* e = FindLive(id_)) e->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (Entry* e = FindLive(id_); e && !e->started) e->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  Entry* e = FindLive(id_);
  if (!e || e->relative == relative) return *this;
  e->relative = relative;
  // Already read its start: only the end moves. A landed zero-length tween lands again.
  if (e->started || e->landed) {
    if (TargetGone(*e)) return *this;
    e->track->Resolve(relative);
    if (e->landed) e->track->Apply(1.0f);
  }
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (Entry* e = FindLive(id_)) e->unscaled = unscaled;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (Entry* e = FindLive(id_)) {
    e->loops = count < 0 ? -1 : std::max(1, count);
    e->loopType = type;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (Entry* e = FindLive(id_)) e->onComplete = std::move(callback);
  return *this;
}

}  // namespace engine
