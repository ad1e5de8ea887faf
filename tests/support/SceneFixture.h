// A clean scene for every test case: tweens, routines, objects, the clocks, the
// frame loop's leftover fixed-step time and the test journal are reset before
// the case and after it.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/Journal.h"

namespace engine::test {

inline void ResetScene() {
  Tweens::Clear();
  Routines::Clear();
  World::Get().Clear();
  Time::Reset();
  FrameLoop::Get().Reset();
  Journal().clear();
}

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 0.25f;  // exact in binary, so frame counts are exact

  void SetUp() override { ResetScene(); }
  void TearDown() override { ResetScene(); }
  // For a table of cases run in one test: each case starts from a clean scene.
  static void Reset() { ResetScene(); }
  static void Frames(int count, float dt = DT) {
    for (int i = 0; i < count; ++i) FrameLoop::Get().Tick(dt);
  }
};

}  // namespace engine::test
