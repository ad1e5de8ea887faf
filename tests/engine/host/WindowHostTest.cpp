/*
 * Runs cases through static helpers of WindowHost without opening a window: scaling a window to
 * its display, turning window points into screen points, and naming screenshot files.
 */
#include <gtest/gtest.h>

#include "engine/host/WindowHost.h"

namespace {

using engine::Vec2;
using engine::WindowHost;

struct FitCase {
  const char* what;
  int width, height, displayWidth, displayHeight;
  int expectWidth, expectHeight;
};

// The first case is bound by height: 90% of 1024 is 921.6, a scale of about 0.394, so 1080 by 2340
// becomes 425 by 922 after rounding. The wide one is bound by width: 900 / 3000 is 0.3, which
// gives 900 by 300.
const FitCase FITS[] = {
    {"a phone-shaped window shrinks to 90% of the display's height", 1080, 2340, 1280, 1024, 425, 922},
    {"a window that fits keeps its size", 400, 800, 1920, 1080, 400, 800},
    {"a wide window is bound by the display's width", 3000, 1000, 1000, 1000, 900, 300},
    {"no display size keeps the size", 1080, 2340, 0, 0, 1080, 2340},
    {"never scaled up", 100, 200, 4000, 4000, 100, 200},
};

TEST(WindowHostTest, AWindowIsScaledDownToFitTheDisplayKeepingItsShape) {
  for (const FitCase& c : FITS) {
    int w = 0, h = 0;
    WindowHost::FitToDisplay(c.width, c.height, c.displayWidth, c.displayHeight, w, h);
    EXPECT_EQ(w, c.expectWidth) << c.what;
    EXPECT_EQ(h, c.expectHeight) << c.what;
  }
}

struct PointCase {
  const char* what;
  float x, y;
  int windowW, windowH, drawableW, drawableH;
  Vec2 expected;
};

// Window points count y down from the top, so y is flipped within the window and then scaled to
// pixels: (800 - 200) * 1600 / 800 is 1200.
const PointCase POINTS[] = {
    {"the top-left corner becomes the top of the screen", 0, 0, 400, 800, 400, 800, {0, 800}},
    {"the bottom-left corner becomes the origin", 0, 800, 400, 800, 400, 800, {0, 0}},
    {"y grows upwards", 100, 200, 400, 800, 400, 800, {100, 600}},
    {"a high-density display doubles the pixels", 100, 200, 400, 800, 800, 1600, {200, 1200}},
};

TEST(WindowHostTest, WindowPointsBecomeScreenPointsFromTheBottomLeftInPixels) {
  for (const PointCase& c : POINTS)
    EXPECT_EQ(WindowHost::ToScreenPoint(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH), c.expected)
        << c.what;
}

TEST(WindowHostTest, ScreenshotFilesAreNumberedAndTheirLabelsMadeSafe) {
  EXPECT_EQ(WindowHost::ScreenshotPath("/tmp/shots", 1, "Main"), "/tmp/shots/001-Main.png");
  EXPECT_EQ(WindowHost::ScreenshotPath("/tmp/shots", 12, "GameOver win"), "/tmp/shots/012-GameOver_win.png");
  // Each dot and slash becomes an underscore of its own, so this label cannot lead out of the
  // directory.
  EXPECT_EQ(WindowHost::ScreenshotPath("shots", 3, "../x"), "shots/003-___x.png");
  EXPECT_EQ(WindowHost::ScreenshotPath("shots", 4, ""), "shots/004-frame.png");
}

}  // namespace
