/*
 * Keeps the screen's size and sleep time-out as process-wide values, with no lock around them.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {
int gWidth = 1080, gHeight = 2340, gSleep = 0;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
void Screen::SetSize(int width, int height) {
  // Each side is checked alone: SetSize(0, 500) changes just the height.
  if (width > 0) gWidth = width;
  if (height > 0) gHeight = height;
}
int Screen::SleepTimeout() { return gSleep; }
void Screen::SetSleepTimeout(int timeout) {
  gSleep = timeout;
}

}  // namespace engine
