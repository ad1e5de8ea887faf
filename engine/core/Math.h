// Vector and rotation helpers of the platform's conventions: x right, y up,
// z forward (left-handed), Euler angles in degrees applied z, then x, then y.
#pragma once
#include <string>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

Quat Euler(const Vec3& degrees);        // rotation from (pitch x, yaw y, roll z) degrees
Vec3 ToEuler(const Quat& rotation);     // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
float Angle(const Quat& a, const Quat& b);  // degrees between two rotations
float WrapAngle(float degrees);             // into [0, 360)
float DeltaAngle(float from, float to);     // shortest signed difference in (-180, 180]
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Lerp(float a, float b, float t);      // t clamped to [0, 1]
float Clamp01(float v);

inline const Vec3 kForward{0, 0, 1};

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};

}  // namespace math
}  // namespace engine
