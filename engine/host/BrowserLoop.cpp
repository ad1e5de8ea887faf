#include "engine/host/BrowserLoop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Loop {
  Host* host = nullptr;
  Options options;
  std::function<bool()> stop;
  std::function<void(long)> onEnd;
  long frames = 0;
};

std::unique_ptr<Loop> running;

bool WantsAnotherFrame(const Loop& loop) { return loop.options.frames < 0 || loop.frames < loop.options.frames; }

// One call from the browser: one frame, or the end of the run.
void Step() {
  Loop& loop = *running;
  bool more = WantsAnotherFrame(loop) && RunOneFrame(*loop.host);
  if (more) {
    ++loop.frames;
    more = !(loop.stop && loop.stop()) && WantsAnotherFrame(loop);
  }
  if (more) return;
#ifdef __EMSCRIPTEN__
  emscripten_cancel_main_loop();
#endif
  std::unique_ptr<Loop> ended = std::move(running);
  if (ended->onEnd) ended->onEnd(ended->frames);
}

}  // namespace

void BrowserLoop::Run(Host& host, const Options& options, std::function<bool()> stop,
                      std::function<void(long frames)> onEnd) {
  running = std::make_unique<Loop>();
  running->host = &host;
  running->options = options;
  running->stop = std::move(stop);
  running->onEnd = std::move(onEnd);
#ifdef __EMSCRIPTEN__
  // Not an endless loop: main returns and the page keeps the program alive.
  emscripten_set_main_loop([] { Step(); }, FRAMES_PER_SECOND, 0);
#else
  while (running) Step();
#endif
}

bool BrowserLoop::Running() { return running != nullptr; }

}  // namespace engine
