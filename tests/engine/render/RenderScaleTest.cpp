// The render scale's option and its automatic choice from frame times.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderScale.h"

namespace engine::render {
namespace {

TEST(RenderScaleTest, TheOptionTakesAutoOrAScaleFromHalfToOne) {
  struct Case {
    const char* text;
    bool ok;
    bool automatic;
    // Compared only for accepted texts; the loop skips a rejected row after checking has_value, so
    // its 0 is filler.
    float scale;
  } cases[] = {
      {"auto", true, true, 1.0f}, {"0.5", true, false, 0.5f}, {"1", true, false, 1.0f},  {"0.75", true, false, 0.75f},
      {"0.49", false, false, 0}, {"1.01", false, false, 0}, {"", false, false, 0},     {"Auto", false, false, 0},
      {"0.7x", false, false, 0}, {"-0.5", false, false, 0}, {"nan", false, false, 0},  {" 0.7", false, false, 0},
  };
  for (const Case& c : cases) {
    auto parsed = ParseRenderScale(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok) << '"' << c.text << '"';
    if (!parsed) continue;
    EXPECT_EQ(parsed->automatic, c.automatic) << c.text;
    EXPECT_FLOAT_EQ(parsed->scale, c.scale) << c.text;
  }
}

// Frames of a fixed cost plus a cost that goes with the pixels drawn.
float FrameAt(float scale, float fixedMs, float fullScreenFillMs) { return fixedMs + fullScreenFillMs * scale * scale; }

// A closed loop: each frame's cost comes from the scale the previous NoteFrame returned. At scale
// 1 a frame takes 2 + 34 = 36 ms, at 0.5 it takes 2 + 34 * 0.25 = 10.5 ms.
TEST(RenderScaleTest, AutoLowersTheScaleUntilTheFramesFitAndThenHoldsIt) {
  AutoRenderScale automatic;
  float scale = automatic.Scale();
  int changes = 0;
  for (int frame = 0; frame < 60 * AutoRenderScale::WINDOW; ++frame) {
    const float next = automatic.NoteFrame(FrameAt(scale, 2, 34));
    changes += next != scale;
    scale = next;
  }
  EXPECT_LT(FrameAt(scale, 2, 34), AutoRenderScale::BUDGET_MS);
  EXPECT_GE(scale, AutoRenderScale::MIN_SCALE);
  // One step up must cost more than the budget times the raise margin, so settling too low fails
  // here.
  EXPECT_GT(FrameAt(scale + AutoRenderScale::STEP, 2, 34), AutoRenderScale::BUDGET_MS * AutoRenderScale::RAISE_MARGIN)
      << "it should not sit far below what fits";
  EXPECT_LE(changes, 4) << "it settles instead of going up and down";
}

TEST(RenderScaleTest, AutoRaisesTheScaleBackWhenTheLoadGoesAndNeverLeavesItsRange) {
  AutoRenderScale automatic;
  float scale = automatic.Scale();
  // Even at half scale this load costs 30 + 100 * 0.25 = 55 ms.
  for (int frame = 0; frame < 20 * AutoRenderScale::WINDOW; ++frame) scale = automatic.NoteFrame(FrameAt(scale, 30, 100));
  EXPECT_FLOAT_EQ(scale, AutoRenderScale::MIN_SCALE) << "a frame that cannot fit goes to the lowest scale";
  // The same object goes on from the lowest scale; a full-scale frame now costs 1 + 8 = 9 ms.
  for (int frame = 0; frame < 40 * AutoRenderScale::WINDOW; ++frame) scale = automatic.NoteFrame(FrameAt(scale, 1, 8));
  EXPECT_FLOAT_EQ(scale, AutoRenderScale::MAX_SCALE);
}

TEST(RenderScaleTest, OneSlowFrameInAWindowMovesNothing) {
  AutoRenderScale automatic;
  // The fourth frame of each window takes 200 ms, the others 10 ms. The scale is checked after
  // every frame, so even a brief change fails.
  for (int frame = 0; frame < 10 * AutoRenderScale::WINDOW; ++frame)
    EXPECT_FLOAT_EQ(automatic.NoteFrame(frame % AutoRenderScale::WINDOW == 3 ? 200.0f : 10.0f), 1.0f) << frame;
}

}  // namespace
}  // namespace engine::render
