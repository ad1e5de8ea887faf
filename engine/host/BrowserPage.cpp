/*
 * In an Emscripten build these calls run inline JavaScript that uses a function or value on the
 * page's Module object if it is there; elsewhere they do nothing. Lines from the page come back
 * through runner_page_log, whose C linkage keeps its name plain.
 */
#include "engine/host/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define RUNNER_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define RUNNER_EXPORT
#endif

#include "engine/log/Log.h"

namespace engine {

// The page's side (app/web/pre.js) defines Module.runnerDrawingSize,
// Module.runnerMessage and Module.runnerFrameShown.
bool BrowserPage::WantedDrawingSize(int& width, int& height) {
#ifdef __EMSCRIPTEN__
  const int w = EM_ASM_INT({ return Module.runnerDrawingSize ? Module.runnerDrawingSize[0] | 0 : 0; });
  const int h = EM_ASM_INT({ return Module.runnerDrawingSize ? Module.runnerDrawingSize[1] | 0 : 0; });
  // A missing size reads as 0 and fails here, before either output is written, so the caller's
  // values survive a false.
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
#else
  (void)width;
  (void)height;
  return false;
#endif
}

void BrowserPage::ShowMessage(const std::string& text) {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.runnerMessage) Module.runnerMessage(UTF8ToString($0));
  }, text.c_str());
#else
  (void)text;
#endif
}

void BrowserPage::FirstFrameShown() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.runnerFrameShown) Module.runnerFrameShown();
  });
#endif
}

}  // namespace engine

extern "C" RUNNER_EXPORT void runner_page_log(int level, const char* text) {
  // Building a std::string from a null pointer is undefined, so null becomes an empty line.
  const std::string line = std::string("page: ") + (text ? text : "");
  if (level >= 2)
    engine::Log::Error(line);
  else if (level == 1)
    engine::Log::Warning(line);
  else
    engine::Log::Info(line);
}
