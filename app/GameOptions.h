// The options only the game reads, beside the host's own (engine::Options).
// A new game option is a field here and a row in GameOptionTable.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "engine/platform/Options.h"
#include "engine/render/RenderScale.h"

namespace app {

struct GameOptions {
  int autoplay = 0;  // --autoplay N: a bot plays N levels
  AutoplayPolicy autoplayPolicy = AutoplayPolicy::Angel;  // --autoplay-policy P: how it plays
  std::string ads;   // --ads SETTINGS: the simulated ad network; empty keeps its defaults
  std::string state; // --state FILE: the game state as one JSON object when the run ends
  std::string cameraCheck;  // --camera-check FILE: every ending's frames checked for the character, reported to FILE
  std::string replay;      // --replay FILE: plays a recorded attempt back
  bool fixedStep = false;  // --fixed-step: every windowed frame is 1/60 s, as headless
  std::optional<engine::render::RenderScaleOption> renderScale;  // --render-scale S: the 3D scene's resolution
};

// The rows the option parser adds to the host's options; each writes into options.
std::vector<engine::ExtraOption> GameOptionTable(GameOptions& options);

}  // namespace app
