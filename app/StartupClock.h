// How long the program takes to show the main screen, measured from the
// process's start (the exec, the dynamic loader, then every static
// initialiser and main), for the performance record:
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
