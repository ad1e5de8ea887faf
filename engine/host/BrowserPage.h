// What the program and the page around it tell each other in a browser: the
// drawing size the page asks for as it is resized and turned, messages for
// the player, the first frame drawn (the page's loading screen gives way),
// and log lines the page writes into the game's log. Outside a browser every
// call does nothing.
#pragma once
#include <string>

namespace engine {

class BrowserPage {
 public:
  // The size the page wants drawn, in the canvas's pixels: its size on the
  // screen times the capped pixel ratio, or the size the address fixed. False
  // outside a browser or while the page has not said.
  static bool WantedDrawingSize(int& width, int& height);
  // A line for the player on the page itself, over the game.
  static void ShowMessage(const std::string& text);
  // The first frame is on the canvas.
  static void FirstFrameShown();
};

}  // namespace engine

// The page's way into the game's log (app/web/pre.js calls it through ccall):
// level 0 info, 1 warning, 2 error.
extern "C" void runner_page_log(int level, const char* text);
