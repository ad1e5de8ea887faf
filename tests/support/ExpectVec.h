// Comparison of vectors within a tolerance, one expectation per axis, so a
// failure names the axis that is off.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine::test {

inline void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::test
