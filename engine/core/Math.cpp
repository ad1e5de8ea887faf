#include "engine/core/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::math {

// qy * qx * qz, leaving out the axes at exactly zero: their turn is the
// identity, so the product is the same without their sine and cosine.
// Decorations and swaying trees mostly turn about one axis.
Quat Euler(const Vec3& d) {
  Vec3 r = glm::radians(d);
  Quat q(1, 0, 0, 0);
  bool turned = false;
  auto turn = [&](float angle, const Vec3& axis) {
    if (angle == 0) return;
    Quat a = glm::angleAxis(angle, axis);
    q = turned ? q * a : a;
    turned = true;
  };
  turn(r.y, Vec3(0, 1, 0));
  turn(r.x, Vec3(1, 0, 0));
  turn(r.z, Vec3(0, 0, 1));
  return glm::normalize(q);
}

float WrapAngle(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  // Values a hair below zero would print as 360 after rounding noise.
  if (std::fabs(w - 360.0f) < 1e-4f || std::fabs(w) < 1e-4f) w = 0.0f;
  return w;
}

Vec3 ToEuler(const Quat& q) {
  Quat n = glm::normalize(q);
  glm::mat3 m = glm::mat3_cast(n);
  // A turn about y alone: pitch and roll come out as zero, so only the yaw is worked out.
  if (n.x == 0 && n.z == 0) return {0.0f, WrapAngle(glm::degrees(std::atan2(m[2][0], m[2][2]))), 0.0f};
  // m[col][row]; R = Ry * Rx * Rz.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapAngle(glm::degrees(x)), WrapAngle(glm::degrees(y)), WrapAngle(glm::degrees(z))};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);  // looking straight up or down
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float DeltaAngle(float from, float to) {
  float d = WrapAngle(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine::math
