// What a ray cast met first: where, how far along the ray, and which collider.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};      // surface normal at the point, facing the ray's origin
  float distance = 0;        // from the ray's origin to the point
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
};

}  // namespace engine
