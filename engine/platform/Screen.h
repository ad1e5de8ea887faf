// The screen the game draws to: its size in pixels and its sleep time-out.
// Screen points have their origin at the bottom-left corner, y up.
#pragma once

namespace engine {

class Screen {
 public:
  static constexpr int kNeverSleep = -1;

  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // by the host (window size, --size)
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);     // kNeverSleep keeps the screen on
};

}  // namespace engine
