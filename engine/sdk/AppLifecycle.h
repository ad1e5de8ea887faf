// The application's pause and resume, as a phone reports them (going to the
// background and back), and the window losing and regaining the player's
// focus. The host announces them; SDKs and the game listen.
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

  static int AddFocusListener(Listener listener);  // told true when focused; an id for RemoveFocusListener
  static void RemoveFocusListener(int id);
  // The host: false when the window loses the focus, true when it has it again. Main thread only.
  static void NotifyFocus(bool focused);
};

}  // namespace engine::sdk
