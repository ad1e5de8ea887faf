#include "engine/host/BrowserLoop.h"

#include <chrono>
#include <memory>

#include "engine/host/BrowserPage.h"
#include "engine/render/Renderer.h"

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
  bool shown = false;
};

std::unique_ptr<Loop> running;

bool WantsAnotherFrame(const Loop& loop) { return loop.options.frames < 0 || loop.frames < loop.options.frames; }

double lastFrameMs = 0;

// The page's cover over the start: asked for, and the frame count at the reveal.
struct Cover {
  bool asked = false;
  int revealedAt = -1;
} cover;
// A frame's share of the loading while covered: the frame stays short.
constexpr double COVERED_LOADING_MS = 6;
// And before the reveal, its share of getting ready to draw (the start-up's
// own steps take up to 8 ms of the frame).
constexpr double COVERED_PREPARING_MS = 4;

double NowMs() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now();
#else
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// One call from the browser: one frame, or the end of the run.
void Step() {
  Loop& loop = *running;
  const double start = NowMs();
  bool more = WantsAnotherFrame(loop) && RunOneFrame(*loop.host);
  lastFrameMs = NowMs() - start;
  if (more) {
    ++loop.frames;
    // The page's loading screen goes once the game has drawn a picture (the
    // first frames may wait for the shaders), a whole one after the reveal
    // when the game asked to stay covered until then.
    Renderer& renderer = Renderer::Get();
    const bool drawn = cover.asked ? cover.revealedAt >= 0 && renderer.FramesRendered() > cover.revealedAt &&
                                         renderer.LastFrameWhole()
                                   : renderer.FramesRendered() > 0;
    if (!loop.shown && (renderer.IsNull() || drawn)) {
      loop.shown = true;
      renderer.SpreadLoading(0);
      BrowserPage::FirstFrameShown();
    }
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
  // On the browser's animation frames: a frame comes only when the screen
  // and the GPU are ready for one, so a slow GPU does not queue frames that
  // hold the page's thread up, and a hidden tab draws nothing.
  emscripten_set_main_loop([] { Step(); }, 0, 0);
#else
  while (running) Step();
#endif
}

void BrowserLoop::Later(std::function<void()> step) {
#ifdef __EMSCRIPTEN__
  emscripten_async_call(
      [](void* arg) {
        std::unique_ptr<std::function<void()>> own(static_cast<std::function<void()>*>(arg));
        (*own)();
      },
      new std::function<void()>(std::move(step)), 0);
#else
  step();
#endif
}

bool BrowserLoop::Running() { return running != nullptr; }

void BrowserLoop::CoverUntilRevealed() {
  cover = {true, -1};
  Renderer::HoldFrames(true, COVERED_PREPARING_MS);
}

void BrowserLoop::Reveal() {
  if (!cover.asked || cover.revealedAt >= 0) return;
  Renderer::HoldFrames(false);
  Renderer& renderer = Renderer::Get();
  cover.revealedAt = renderer.FramesRendered();
  renderer.SpreadLoading(COVERED_LOADING_MS);
}

double BrowserLoop::LastFrameMilliseconds() { return lastFrameMs; }

}  // namespace engine
