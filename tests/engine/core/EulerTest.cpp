// Euler angles to a rotation and back. Axes at zero take a shorter way through
// both conversions, which must give exactly what the full product gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"

namespace {

using namespace engine;

Quat FullProduct(const Vec3& degrees) {
  Vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, Vec3(0, 0, 1)));
}

const Vec3 ANGLES[] = {{0, 0, 0},    {0, 45, 0},   {0, -170, 0},  {0, 359.5f, 0}, {12, 0, 0},  {0, 0, -30},
                       {6, 30, 0},   {-4, 200, 0}, {10, 0, 20},   {0, 90, 15},    {30, 60, 90}, {89.9f, 10, 5},
                       {0, 1e-3f, 0}, {-0.0f, 75, -0.0f}};

std::string Name(const Vec3& d) {
  return "(" + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.z) + ")";
}

TEST(EulerTest, EachAxisSetTurnsExactlyAsTheFullProduct) {
  for (const Vec3& d : ANGLES) {
    const std::string what = Name(d);
    const Quat fast = math::Euler(d), full = FullProduct(d);
    EXPECT_EQ(fast.w, full.w) << what;
    EXPECT_EQ(fast.x, full.x) << what;
    EXPECT_EQ(fast.y, full.y) << what;
    EXPECT_EQ(fast.z, full.z) << what;
  }
}

TEST(EulerTest, AnglesComeBackAsTheSameRotation) {
  for (const Vec3& d : ANGLES) {
    const std::string what = Name(d);
    const Vec3 back = math::ToEuler(math::Euler(d));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(back[axis], 0.0f) << what;
      EXPECT_LT(back[axis], 360.0f) << what;
    }
    // The same turn, whichever triple names it (q and -q are one rotation).
    EXPECT_NEAR(std::fabs(glm::dot(math::Euler(back), math::Euler(d))), 1.0f, 1e-5f) << what;
  }
  // A turn about y alone reads back as that yaw, wrapped.
  EXPECT_NEAR(math::ToEuler(math::Euler({0, -170, 0})).y, 190, 1e-3f);
  EXPECT_EQ(math::ToEuler(math::Euler({0, -170, 0})).x, 0.0f);
  EXPECT_EQ(math::ToEuler(math::Euler({0, 45, 0})).z, 0.0f);
}

}  // namespace
