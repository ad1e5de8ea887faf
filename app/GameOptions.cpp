/*
 * Turns the game's own command-line options into fields of one GameOptions. Each row pairs a flag
 * and its help text with a function that takes the value and either stores it and returns true, or
 * returns false with a message in error. Paths and ad settings are only stored here; nothing is
 * opened or started.
 */
#include "app/GameOptions.h"

#include "engine/sdk/SimulatedAdSettings.h"

namespace app {

// The row functions hold a reference to options, so it must outlive the table.
std::vector<engine::ExtraOption> GameOptionTable(GameOptions& options) {
  const std::string adDefaults = engine::sdk::ToText(engine::sdk::SimulatedAdSettings{});
  return {
      {"--autoplay", "N", "a bot plays N levels through the real input path",
       [&options](std::string_view value, std::string& error) {
         if (engine::ParseCount(value, options.autoplay)) return true;
         error = "--autoplay wants a number of levels, not \"" + std::string(value) + "\"";
         return false;
       }},
      {"--autoplay-policy", "P", "how the bot plays: angel (default), demon, careless, wrong, random",
       [&options](std::string_view value, std::string& error) {
         // Parsed to the side first, so a word that names no policy leaves the earlier or default
         // one in place.
         if (auto policy = ParseAutoplayPolicy(value)) {
           options.autoplayPolicy = *policy;
           return true;
         }
         error = "--autoplay-policy wants angel, demon, careless, wrong or random, not \"" + std::string(value) + "\"";
         return false;
       }},
      {"--ads", "SETTINGS", "simulated ad network (default " + adDefaults + ")",
       [&options](std::string_view value, std::string&) {
         options.ads = value;  // read when the network starts, so its warnings reach the log file
         return true;
       }},
      {"--state", "FILE", "when the run ends, write the game state as one JSON object",
       [&options](std::string_view value, std::string&) {
         options.state = value;
         return true;
       }},
      {"--camera-check", "FILE", "check every frame of each ending for the whole character in the picture; report to FILE",
       [&options](std::string_view value, std::string&) {
         options.cameraCheck = value;
         return true;
       }},
      {"--replay", "FILE", "play back an attempt recorded in the data directory's replays/",
       [&options](std::string_view value, std::string& error) {
         // Refused because an empty replay field is also what a run without --replay has.
         if (value.empty()) {
           error = "--replay needs a path, not \"\"";
           return false;
         }
         options.replay = value;
         return true;
       }},
      {"--fixed-step", "", "every frame of a window is 1/60 s, as headless",
       [&options](std::string_view, std::string&) {
         options.fixedStep = true;
         return true;
       }},
      {"--render-scale", "S", "the 3D scene's resolution: 0.5 to 1 of the window's, or auto to hold 60 frames a second",
       [&options](std::string_view value, std::string& error) {
         // Stored before it is tested: an unreadable value leaves renderScale empty, even if an
         // earlier --render-scale had filled it.
         if ((options.renderScale = engine::render::ParseRenderScale(value))) return true;
         error = "--render-scale wants a number from 0.5 to 1 or auto, not \"" + std::string(value) + "\"";
         return false;
       }},
  };
}

}  // namespace app
