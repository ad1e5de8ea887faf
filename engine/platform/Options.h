// The host's command-line options, the same names headless and windowed, and
// the table through which a program adds options of its own.
// Parsing never exits the process: it reports the first bad option.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Options {
  bool headless = false;        // --headless: no window, fixed 1/60 s frames
  long frames = -1;             // --frames N: stop after N frames (-1: no limit)
  std::string dataDir;          // --data-dir DIR (empty: the preferences directory)
  int width = 1080;             // --size WxH
  int height = 2340;
  uint64_t seed = 1;            // --seed N
  std::string script;           // --script FILE
  std::string screenshotDir;    // --screenshot DIR
  bool help = false;            // --help
};

// One option the program adds beside the host's own. An extra option takes a
// value unless its valueName is empty (a switch, applied with ""); apply
// stores it, or returns false with error set to one line.
struct ExtraOption {
  std::string name;       // "--level"
  std::string valueName;  // "N", as the usage shows it; empty for a switch
  std::string help;       // one line for the usage
  std::function<bool(std::string_view value, std::string& error)> apply;
};

// Parses argv; on a bad option returns nothing and sets error to one line.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error,
                                    const std::vector<ExtraOption>& extra = {});
std::string OptionsUsage(std::string_view program, const std::vector<ExtraOption>& extra = {});

// A whole number that is not negative, the whole text; false leaves out alone.
bool ParseCount(std::string_view text, int& out);

}  // namespace engine
