#include <gtest/gtest.h>

#include "engine/host/BrowserLoop.h"

namespace {

using engine::BrowserLoop;
using engine::Host;
using engine::Options;

// A host that asks to quit once it has pumped a given number of times.
class CountingHost final : public Host {
 public:
  explicit CountingHost(int quitAtPump) : quitAtPump_(quitAtPump) {}
  bool Open(const Options&) override { return true; }
  bool PumpEvents() override { return ++pumps_ != quitAtPump_; }
  float NextFrameTime() override { return 1.0f / 60.0f; }
  void Present() override { ++presents_; }
  void Close() override {}
  bool IsHeadless() const override { return true; }
  int presents_ = 0;

 private:
  int quitAtPump_;
  int pumps_ = 0;
};

struct EndCase {
  const char* what;
  long frames;     // --frames
  int quitAtPump;  // the host quits on this pump (0: never)
  long stopAfter;  // stop() answers true after this many frames (0: never)
};

// The browser's loop runs one frame per call from the browser; every way a
// run ends must count the same frames as the desktop's own loop.
const EndCase ENDS[] = {
    {"--frames runs exactly that many", 5, 0, 0},
    {"--frames 0 runs none", 0, 0, 0},
    {"a host that quits ends before the frame it would have run", -1, 4, 0},
    {"stop() ends after the frame it was checked on", -1, 0, 3},
    {"whichever comes first", 10, 0, 2},
};

TEST(BrowserLoopTest, EveryEndCountsTheFramesTheDesktopLoopCountsAndTellsOnce) {
  for (const EndCase& c : ENDS) {
    Options options;
    options.frames = c.frames;
    auto stopAfter = [&c](const CountingHost& host) {
      return [&c, &host] { return c.stopAfter > 0 && host.presents_ >= c.stopAfter; };
    };
    CountingHost desktop(c.quitAtPump);
    const long expected = engine::RunHost(desktop, options, stopAfter(desktop));

    CountingHost browser(c.quitAtPump);
    std::vector<long> ends;
    BrowserLoop::Run(browser, options, stopAfter(browser), [&ends](long frames) { ends.push_back(frames); });
    EXPECT_EQ(ends, std::vector<long>{expected}) << c.what;
    EXPECT_EQ(browser.presents_, desktop.presents_) << c.what;
    EXPECT_FALSE(BrowserLoop::Running()) << c.what;
  }
}

}  // namespace
