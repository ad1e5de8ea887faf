// The frame loop in a browser, where a program may not loop by itself: the
// browser calls one frame at a time from its event loop, on its animation
// frames (as often as the screen shows a new picture and the GPU keeps up;
// none while the tab is hidden). Outside a browser it is RunHost.
#pragma once
#include <functional>

#include "engine/host/Host.h"

namespace engine {

class BrowserLoop {
 public:
  // Runs frames as RunHost does, then calls onEnd with the number run. In a
  // browser it returns at once and the frames follow; host must outlive them.
  static void Run(Host& host, const Options& options, std::function<bool()> stop,
                  std::function<void(long frames)> onEnd);
  // Runs step in a task of its own after the browser has had its thread back
  // (its events, its painting); outside a browser at once. A long start-up
  // made of such steps never holds the page up for long.
  static void Later(std::function<void()> step);
  static bool Running();
  // The page's loading screen stays over the game, which draws nothing
  // meanwhile, until Reveal() and then a frame that has drawn everything (its
  // loading spread over as many frames as it takes, all under the cover).
  // Without CoverUntilRevealed it goes once the first frame is drawn.
  static void CoverUntilRevealed();
  static void Reveal();
  // The last frame's own work, without the browser's wait for the next:
  // what an automatic render scale weighs against the frame's budget.
  static double LastFrameMilliseconds();
};

}  // namespace engine
