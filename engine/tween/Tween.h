// A handle to one running tween, and the easing curves and loop kinds a tween
// can use. Tweens are started through Tweens (Tweens.h) or TweenTo (TweenTo.h).
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Easing curves: progress in [0, 1] to eased progress (Back overshoots).
// The default of every tween is OutQuad, ease-out quadratic.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
};
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float Evaluate(Ease ease, float progress);  // progress clamped to [0, 1]

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

// Identifies a started tween. Cheap to copy; stays valid (and inactive) after
// the tween ended. An empty handle ignores every call. The setters return the
// handle so calls chain:
//   TweenTo::LocalMoveZ(tr, 35, 2.4f).SetRelative().OnComplete([] { ... });
// They take effect as long as the tween runs; the start value is read when
// the tween starts (after its delay), so SetRelative and SetDelay placed right
// after creation apply from the beginning.
class Tween {
 public:
  Tween() = default;
  explicit Tween(uint64_t id) : id_(id) {}

  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Tween&) const = default;

  // Waiting for its delay or playing; false once completed or killed.
  bool IsActive() const;
  // Stops the tween. With complete, it first lands on its end value and runs
  // its completion callback (not when its target is gone).
  void Kill(bool complete = false) const;

  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // End value = start value + the given value (for rotations: start, then the turn).
  Tween SetRelative(bool relative = true) const;
  // Plays on real time, so it runs while the time scale is 0.
  Tween SetUnscaled(bool unscaled = true) const;
  // Plays count times in all (-1: for ever). Completion fires after the last.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Called once when the tween completes (never when it is killed without
  // completing, nor when its target is gone). It may start or kill tweens.
  Tween OnComplete(std::function<void()> callback) const;

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
