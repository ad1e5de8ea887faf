#include "engine/host/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

// The page's side (app/web/pre.js) defines Module.runnerPersist and
// Module.runnerPublish; a page without them loses nothing but the call.
void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.runnerPersist) Module.runnerPersist();
  });
#endif
}

void BrowserStorage::Publish(const std::string& name, const std::string& text) {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.runnerPublish) Module.runnerPublish(UTF8ToString($0), UTF8ToString($1));
  }, name.c_str(), text.c_str());
#else
  (void)name;
  (void)text;
#endif
}

}  // namespace engine
