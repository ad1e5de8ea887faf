// Screenshots of what the window shows. The window host installs the writer
// when --screenshot is given; without one, a capture is only counted.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Screenshot {
 public:
  using Writer = std::function<void(const std::string& label)>;
  static void SetWriter(Writer writer);     // by the host; empty to remove
  static void Capture(const std::string& label);  // the game calls this at state switches
  static bool Enabled();                    // a writer is installed
  static int Count();                       // captures asked for so far
  // Makes dir and checks that a file can be written in it; false, and
  // "<who>: cannot write screenshots to <dir>: <reason>", when not.
  static bool PrepareDirectory(const std::string& dir, const std::string& who);
};

}  // namespace engine
