// The program's command-line options, the same names headless and windowed.
// Parsing never exits the process: it reports the first bad option.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Options {
  bool headless = false;        // --headless: no window, fixed 1/60 s frames
  long frames = -1;             // --frames N: stop after N frames (-1: no limit)
  std::string dataDir;          // --data-dir DIR (empty: the preferences directory)
  int width = 1080;             // --size WxH
  int height = 2340;
  uint64_t seed = 1;            // --seed N
  std::string script;           // --script FILE
  int autoplay = 0;             // --autoplay N
  std::string screenshotDir;    // --screenshot DIR
  std::string stateFile;        // --state FILE: the game state as JSON when the run ends
  std::string ads = "fill=1,fail=0,reward=1,latency=0.5";  // --ads SETTINGS
  bool help = false;            // --help
};

// Parses argv; on a bad option returns nothing and sets error to one line.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string OptionsUsage();

}  // namespace engine
