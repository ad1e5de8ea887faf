// Inside the tween module: what a tween animates, and how the typed tracks
// read, resolve and write their values. Callers use Tweens.h and TweenTo.h.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// One animated value. Begin runs when the tween starts; Apply gets the eased
// progress (0 = start value, 1 = end value, beyond for overshooting curves).
class Track {
 public:
  virtual ~Track() = default;
  virtual void Begin(bool relative) = 0;    // reads the start value, resolves the end
  virtual void Resolve(bool relative) = 0;  // the end again, from the start already read
  virtual void Apply(float eased) = 0;
  // Ends sent while it runs (Tweens::Retarget), each to begin a stretch of
  // its own in the pass numbered readyPass or a later one.
  bool HasEndFor(uint64_t pass) const { return !ends_.empty() && ends_.front() <= pass; }
  // Makes the first waiting end the one to go to; false when none is due.
  bool TakeEndFor(uint64_t pass) {
    if (!HasEndFor(pass)) return false;
    ends_.erase(ends_.begin());
    TakeEnd();
    return true;
  }

 protected:
  void QueueEnd(uint64_t readyPass) { ends_.push_back(readyPass); }
  virtual void TakeEnd() {}

 private:
  std::vector<uint64_t> ends_;  // the ready passes of the ends waiting, in order
};

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 Mix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Quat Mix(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

template <class T>
T Offset(const T& start, const T& by) {
  return start + by;
}
template <>
inline Quat Offset(const Quat& start, const Quat& by) {
  return start * by;
}

// A value read through a getter and written through a setter. The end is the
// given value, or what endFromStart makes of the start value.
template <class T>
class ValueTrack final : public Track {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  // Ends where endFromStart points, worked out when the tween starts (look-at).
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, std::function<T(const T&)> endFromStart)
      : getter_(std::move(getter)), setter_(std::move(setter)), endFromStart_(std::move(endFromStart)) {}

  void Begin(bool relative) override {
    if (getter_) start_ = getter_();
    Resolve(relative);
  }
  void Resolve(bool relative) override {
    if (endFromStart_)
      end_ = endFromStart_(start_);
    else
      end_ = relative ? Offset(start_, to_) : to_;
  }
  void Apply(float eased) override {
    // Exact ends: a finished tween leaves precisely its end value.
    if (eased == 1.0f)
      setter_(end_);
    else if (eased == 0.0f)
      setter_(start_);
    else
      setter_(Mix(start_, end_, eased));
  }
  void SetStart(const T& from) { start_ = from; }
  bool HasGetter() const { return static_cast<bool>(getter_) && !endFromStart_; }
  void QueueEnd(const T& to, uint64_t readyPass) {
    waiting_.push_back(to);
    Track::QueueEnd(readyPass);
  }

 private:
  void TakeEnd() override {
    to_ = waiting_.front();
    waiting_.erase(waiting_.begin());
  }

  std::vector<T> waiting_;  // ends sent and not begun yet
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::function<T(const T&)> endFromStart_;
  T to_{};
  T start_{};
  T end_{};
};

// Starts a tween on track; the public Tweens::To overloads end here.
Tween Start(Ref<Object> target, std::unique_ptr<Track> track, float duration);

}  // namespace engine::tween
