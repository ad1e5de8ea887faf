#include "engine/host/Host.h"

#include <atomic>

#include "engine/platform/Screen.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

std::atomic<bool> quitRequested{false};

class HeadlessHost final : public Host {
 public:
  bool Open(const Options& options) override {
    Screen::SetSize(options.width, options.height);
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

long RunHost(Host& host, const Options& options, const std::function<bool()>& stop) {
  long frames = 0;
  while (options.frames < 0 || frames < options.frames) {
    if (!host.PumpEvents() || QuitRequested()) break;
    FrameLoop::Get().Tick(host.NextFrameTime());
    host.Present();
    ++frames;
    if (stop && stop()) break;
  }
  return frames;
}

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }

}  // namespace engine
