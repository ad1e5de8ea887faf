// The tween manager: starts value tweens on any object through a getter and a
// setter, advances them once per frame in the frame loop's Tweens phase, kills them.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// How a tween behaves:
// - It belongs to a target; once the target is destroyed the tween ends
//   silently (no setter call, no callback). The getter and setter may use raw
//   pointers into the target: they are only called while it is alive. A null
//   target makes a tween that belongs to nothing and runs to its end.
// - It starts in the first Tweens phase after its delay: the start value is
//   read from the getter then, and the same phase already advances it by that
//   frame's time. A tween made before the Tweens phase of a frame (in Update or
//   a routine) therefore moves in that frame; one made in a completion
//   callback or in LateUpdate moves from the next frame.
// - Easing is ease-out quadratic (DEFAULT_EASE) unless SetEase says otherwise.
// - A zero-length tween lands at once: the setter receives the end value when
//   the tween is made (SetRelative right after re-lands it), and its
//   completion callback runs in the next Tweens phase; it is active until then.
//   A delay set on it afterwards only delays that callback.
// - Quaternions go the shortest way (spherical interpolation).
//
// A fade of a canvas group, for example, belongs to the group:
//   Tweens::To(group, [group] { return group->Alpha(); },
//              [group](float a) { group->SetAlpha(a); }, 0.0f, 0.3f).SetUnscaled();
class Tweens {
 public:
  template <class T>
  using Getter = std::function<T()>;
  template <class T>
  using Setter = std::function<void(T)>;

  // Tweens the value from what the getter gives at the start to `to`.
  static Tween To(Ref<Object> target, Getter<float> getter, Setter<float> setter, float to, float duration);
  static Tween To(Ref<Object> target, Getter<Vec2> getter, Setter<Vec2> setter, Vec2 to, float duration);
  static Tween To(Ref<Object> target, Getter<Vec3> getter, Setter<Vec3> setter, Vec3 to, float duration);
  static Tween To(Ref<Object> target, Getter<Vec4> getter, Setter<Vec4> setter, Vec4 to, float duration);
  static Tween To(Ref<Object> target, Getter<Quat> getter, Setter<Quat> setter, Quat to, float duration);
  // Tweens from a given value instead of reading one.
  static Tween FromTo(Ref<Object> target, Setter<float> setter, float from, float to, float duration);
  static Tween FromTo(Ref<Object> target, Setter<Vec2> setter, Vec2 from, Vec2 to, float duration);
  static Tween FromTo(Ref<Object> target, Setter<Vec3> setter, Vec3 from, Vec3 to, float duration);
  static Tween FromTo(Ref<Object> target, Setter<Vec4> setter, Vec4 from, Vec4 to, float duration);
  static Tween FromTo(Ref<Object> target, Setter<Quat> setter, Quat from, Quat to, float duration);

  // Sends a running To tween (one without delay, loops, relative end or
  // completion callback) to a new end, as a fresh To tween of the same
  // target, getter, setter and length made now would go there, for a value
  // nothing else tweens: from the next Tweens phase (this one's next, when
  // called inside it) the stretch running advances and writes, then the new
  // one reads its start from the getter and advances by the same frame's
  // time; several sent before that phase follow each other in it. The older
  // stretch ends no later than the new one, so nothing of it shows after.
  // False (and nothing done) for any other tween, or one that has ended.
  static bool Retarget(Tween tween, float to);
  static bool Retarget(Tween tween, Vec2 to);
  static bool Retarget(Tween tween, Vec3 to);
  static bool Retarget(Tween tween, Vec4 to);

  // Kills every tween of target (optionally completing each, in the order
  // they were made); returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform* transform, bool complete = false);  // the tweens of its object
  static bool IsTweening(const Object* target);
  static bool IsTweening(const Transform* transform);
  static int Count();  // active tweens

  // Advances every tween; the frame loop calls it through its Tweens hook.
  static void Tick(float deltaTime, float unscaledDeltaTime);
  static void Clear();  // kills everything silently (tests, shutdown)
};

}  // namespace engine
