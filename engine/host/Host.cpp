/*
 * Runs the game a frame at a time on whichever Host it is given: pump events, call the
 * before-frame function, tick FrameLoop, present. The headless host stands in where there is no
 * window, with a constant frame time and nothing to pump or show. The hooks and the two flags
 * belong to the process, not to one host.
 */
#include "engine/host/Host.h"

#include <atomic>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

std::atomic<bool> quitRequested{false};
bool pumping = false;
std::function<void()>& BeforeFrame() {
  static std::function<void()> beforeFrame;
  return beforeFrame;
}
std::function<float(float)>& FrameTime() {
  static std::function<float(float)> frameTime;
  return frameTime;
}

class HeadlessHost final : public Host {
 public:
  // Without GL there is nothing to take a picture of, but a directory that
  // could not take them is still worth saying at once.
  bool Open(const Options& options) override {
    Screen::SetSize(options.width, options.height);
    if (!options.screenshotDir.empty() && Screenshot::PrepareDirectory(options.screenshotDir, "headless"))
      Log::Info("headless: no window, so no screenshots are written to " + options.screenshotDir);
    return true;
  }
  bool PumpEvents() override { return true; }
  float NextFrameTime() override { return 1.0f / 60.0f; }
  void Present() override {}
  void Close() override {}
  bool IsHeadless() const override { return true; }
};

}  // namespace

std::unique_ptr<Host> MakeHeadlessHost() { return std::make_unique<HeadlessHost>(); }

bool RunOneFrame(Host& host) {
  pumping = true;
  const bool more = host.PumpEvents();
  pumping = false;
  // Nothing clears the quit flag once it is set. A quit asked for during the tick still lets that
  // frame be presented and counted; the next call stops here.
  if (!more || QuitRequested()) return false;
  if (BeforeFrame()) BeforeFrame()();
  const float seconds = host.NextFrameTime();
  // The host is asked for its time even when a replay replaces it, so a host that measures time
  // keeps its clock moving.
  FrameLoop::Get().Tick(FrameTime() ? FrameTime()(seconds) : seconds);
  host.Present();
  return true;
}

long RunHost(Host& host, const Options& options, const std::function<bool()>& stop) {
  long frames = 0;
  // Negative means no limit, and 0 runs no frame.
  while (options.frames < 0 || frames < options.frames) {
    if (!RunOneFrame(host)) break;
    ++frames;
    if (stop && stop()) break;
  }
  return frames;
}

bool PumpingEvents() { return pumping; }
void SetBeforeFrame(std::function<void()> beforeFrame) { BeforeFrame() = std::move(beforeFrame); }
void SetFrameTime(std::function<float(float)> frameTime) { FrameTime() = std::move(frameTime); }

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }

}  // namespace engine
