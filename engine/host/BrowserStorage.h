// The data directory in a browser: a folder of the virtual file system that
// the page loads from IndexedDB before the program starts and writes back
// whenever asked. Outside a browser every call does nothing.
#pragma once
#include <string>

namespace engine {

class BrowserStorage {
 public:
  static constexpr const char* DATA_DIR = "/data";

  // Writes the folder's changes to IndexedDB (soon after; writes asked for
  // while one is under way are folded into one more).
  static void Persist();
  // Hands text to the page: a console line "<name>: <text>" and the text in
  // the page's element with id <name>, where a test can read it.
  static void Publish(const std::string& name, const std::string& text);
};

}  // namespace engine
