// The frame loop in a browser, where a program may not loop by itself: the
// browser calls one frame at a time from its event loop, on a fixed-rate
// timer (which also ticks in a headless browser's virtual time, where
// animation frames never come). Outside a browser it is RunHost.
#pragma once
#include <functional>

#include "engine/host/Host.h"

namespace engine {

class BrowserLoop {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;

  // Runs frames as RunHost does, then calls onEnd with the number run. In a
  // browser it returns at once and the frames follow; host must outlive them.
  static void Run(Host& host, const Options& options, std::function<bool()> stop,
                  std::function<void(long frames)> onEnd);
  static bool Running();
};

}  // namespace engine
