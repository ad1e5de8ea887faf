#include "engine/tween/TweenTo.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/Tweens.h"

namespace engine::TweenTo {
namespace {

// The transform's object owns every transform tween; the lambdas below keep
// the raw pointer because they only run while that object is alive.
Ref<Object> OwnerOf(Transform* t) { return Ref<Object>(t->GetGameObject()); }

enum class Frame { World, Local };

Vec3 PositionIn(const Transform* t, Frame f) { return f == Frame::World ? t->Position() : t->LocalPosition(); }
void SetPositionIn(Transform* t, Frame f, const Vec3& p) {
  if (f == Frame::World)
    t->SetPosition(p);
  else
    t->SetLocalPosition(p);
}

Tween MoveIn(Transform* t, Frame f, const Vec3& to, float duration) {
  if (!t) return {};
  return Tweens::To(
      OwnerOf(t), [t, f] { return PositionIn(t, f); }, [t, f](Vec3 p) { SetPositionIn(t, f, p); }, to, duration);
}

// One coordinate; the others are read fresh each frame so that other tweens
// or code may move them meanwhile.
Tween MoveAxis(Transform* t, Frame f, int axis, float to, float duration) {
  if (!t) return {};
  return Tweens::To(
      OwnerOf(t), [t, f, axis] { return PositionIn(t, f)[axis]; },
      [t, f, axis](float v) {
        Vec3 p = PositionIn(t, f);
        p[axis] = v;
        SetPositionIn(t, f, p);
      },
      to, duration);
}

Tween RotateIn(Transform* t, Frame f, const Quat& to, float duration) {
  if (!t) return {};
  auto get = [t, f] { return f == Frame::World ? t->Rotation() : t->LocalRotation(); };
  auto set = [t, f](Quat q) {
    if (f == Frame::World)
      t->SetRotation(q);
    else
      t->SetLocalRotation(q);
  };
  return Tweens::To(OwnerOf(t), get, set, to, duration);
}

}  // namespace

Tween Move(Transform* t, Vec3 to, float d) { return MoveIn(t, Frame::World, to, d); }
Tween LocalMove(Transform* t, Vec3 to, float d) { return MoveIn(t, Frame::Local, to, d); }
Tween MoveX(Transform* t, float to, float d) { return MoveAxis(t, Frame::World, 0, to, d); }
Tween MoveY(Transform* t, float to, float d) { return MoveAxis(t, Frame::World, 1, to, d); }
Tween MoveZ(Transform* t, float to, float d) { return MoveAxis(t, Frame::World, 2, to, d); }
Tween LocalMoveX(Transform* t, float to, float d) { return MoveAxis(t, Frame::Local, 0, to, d); }
Tween LocalMoveY(Transform* t, float to, float d) { return MoveAxis(t, Frame::Local, 1, to, d); }
Tween LocalMoveZ(Transform* t, float to, float d) { return MoveAxis(t, Frame::Local, 2, to, d); }

Tween Rotate(Transform* t, Vec3 euler, float d) { return RotateIn(t, Frame::World, math::Euler(euler), d); }
Tween LocalRotate(Transform* t, Vec3 euler, float d) { return RotateIn(t, Frame::Local, math::Euler(euler), d); }
Tween Rotate(Transform* t, Quat to, float d) { return RotateIn(t, Frame::World, to, d); }

Tween RotateBy(Transform* t, Vec3 euler, float duration, Space space) {
  if (!t) return {};
  // Tweens the fraction of the turn done so far and adds only the step since
  // the last frame, so the object may be turned by others meanwhile. The last
  // step lands the fraction on exactly 1.
  auto done = std::make_shared<float>(0.0f);
  auto step = [t, euler, space, done](float fraction) {
    Quat turn = math::Euler(euler * (fraction - *done));
    *done = fraction;
    if (space == Space::Self)
      t->SetLocalRotation(t->LocalRotation() * turn);
    else
      t->SetRotation(turn * t->Rotation());
  };
  // The fraction always starts at 0; relative mode changes nothing here.
  return Tweens::FromTo(OwnerOf(t), step, 0.0f, 1.0f, duration);
}

Tween LookAt(Transform* t, Vec3 point, float duration, Vec3 up) {
  if (!t) return {};
  auto get = [t] { return t->Rotation(); };
  auto set = [t](Quat q) { t->SetRotation(q); };
  // Where to look is worked out from where the object stands when it starts.
  auto facing = [t, point, up](const Quat& start) {
    Vec3 d = point - t->Position();
    return glm::length(d) < 1e-6f ? start : math::LookRotation(d, up);
  };
  return tween::Start(OwnerOf(t), std::make_unique<tween::ValueTrack<Quat>>(get, set, facing), duration);
}

Tween Scale(Transform* t, Vec3 to, float d) {
  if (!t) return {};
  return Tweens::To(
      OwnerOf(t), [t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, d);
}

Tween Scale(Transform* t, float to, float d) { return Scale(t, Vec3(to), d); }

Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            Ref<Object> target) {
  return Tweens::To(std::move(target), std::move(getter), std::move(setter), to, duration);
}

}  // namespace engine::TweenTo
