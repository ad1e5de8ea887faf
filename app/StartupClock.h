// How long the program takes to show the main screen, measured from the
// process's start (the exec, the dynamic loader, then every static
// initialiser and main), for the performance record:
//   runner: Main reached 3.42 ms after the start
#pragma once
#include <functional>

namespace app {

class StartupClock {
 public:
  static double MillisecondsSinceStart();
  // Logs the line above once, at the end of the first frame that shows Main,
  // and then calls reached.
  static void WatchForMain(std::function<void()> reached = {});
};

}  // namespace app
