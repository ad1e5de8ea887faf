// The application's pause and resume, as a phone reports them (going to the
// background and back). The host announces them; SDKs listen.
#pragma once
#include <functional>

namespace engine::sdk {

class AppLifecycle {
 public:
  using Listener = std::function<void(bool paused)>;

  static int AddPauseListener(Listener listener);  // returns an id for RemovePauseListener
  static void RemovePauseListener(int id);
  // The host: true when the application goes to the background, false when it returns.
  // Main thread only.
  static void NotifyPause(bool paused);
};

}  // namespace engine::sdk
