// Tweens of a scene object's transform: moves, one-axis moves, rotations,
// look-at and scale, plus plain floats. Each belongs to the transform's object.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// The axes a turn is measured in.
enum class Space {
  Self,   // the object's own (local) axes
  World,  // the world's axes
};

// All of these read their start when the tween starts (see Tweens.h), use
// the default ease-out quadratic curve, and end silently if the object goes.
// Kill them with Tweens::Kill(transform) or through the returned handle.
// A null transform yields an empty handle.
namespace TweenTo {

Tween Move(Transform* transform, Vec3 to, float duration);  // world position
Tween LocalMove(Transform* transform, Vec3 to, float duration);
Tween MoveX(Transform* transform, float to, float duration);  // one world axis, the others untouched
Tween MoveY(Transform* transform, float to, float duration);
Tween MoveZ(Transform* transform, float to, float duration);
Tween LocalMoveX(Transform* transform, float to, float duration);
Tween LocalMoveY(Transform* transform, float to, float duration);
Tween LocalMoveZ(Transform* transform, float to, float duration);

// To the rotation of these Euler degrees, the shortest way (a turn of more
// than 180 degrees is never made; use RotateBy for that).
Tween Rotate(Transform* transform, Vec3 eulerDegrees, float duration);  // world rotation
Tween LocalRotate(Transform* transform, Vec3 eulerDegrees, float duration);
Tween Rotate(Transform* transform, Quat to, float duration);
// Adds a turn of the full angle on top of the current rotation, bit by bit,
// so 360 about y spins once and 1080 three times. Meant for a turn about one
// axis; it adds to whatever else turns the object meanwhile.
Tween RotateBy(Transform* transform, Vec3 eulerDegrees, float duration, Space space = Space::Self);
// Turns the object's forward (+z) to face a world point, the shortest way.
Tween LookAt(Transform* transform, Vec3 worldPoint, float duration, Vec3 up = math::kUp);

Tween Scale(Transform* transform, Vec3 to, float duration);  // local scale
Tween Scale(Transform* transform, float to, float duration);  // all three axes to the same value

// A plain float; with a target, it ends when the target goes.
Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            Ref<Object> target = nullptr);

}  // namespace TweenTo

}  // namespace engine
