// How long the program takes to show the main screen, measured from the
// process's start (the first static initialiser, before the engine's own),
// for the performance record:
//   runner: Main reached 3.42 ms after the start
#pragma once

namespace app {

class StartupClock {
 public:
  static double MillisecondsSinceStart();
  // Logs the line above once, at the end of the first frame that shows Main.
  static void WatchForMain();
};

}  // namespace app
