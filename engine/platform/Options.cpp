/*
 * Turns the command line into an Options value and builds the matching help text. ParseOptions
 * walks the arguments once from left to right; the first one refused ends the walk with nullopt
 * and a reason in error. Options with a value pull the next argument through small lambdas, which
 * share the loop index. Built-in names are tried first, then the caller's extra options, so an
 * extra that reuses a built-in name is never reached.
 */
#include "engine/platform/Options.h"

#include <charconv>
#include <algorithm>
#include <type_traits>

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars skips no leading space and takes no plus sign. It stops at the first character it
  // can't use, so comparing end with the end of the text refuses "12px". A number too large for T
  // comes back as an error code.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A whole number that is not negative.
template <class T>
bool ParseCountOf(std::string_view text, T& out) {
  // Parsed into a local so that out keeps its earlier value, such as a default, when the text is
  // refused.
  T parsed{};
  if (!ParseNumber(text, parsed)) return false;
  // Only signed types need this test: from_chars accepts no minus sign for an unsigned T.
  if constexpr (std::is_signed_v<T>) {
    if (parsed < 0) return false;
  }
  out = parsed;
  return true;
}

constexpr int MAX_SIDE = 16384;  // the largest texture side GL drivers promise

// The reason the size is refused, or "" when it was read.
std::string ParseSize(std::string_view text, int& width, int& height) {
  const std::string wanted = "--size wants WIDTHxHEIGHT in pixels, not \"" + std::string(text) + "\"";
  // Splits at the first x: "1080x2340" gives 1080 and 2340. A second x stays in the right half and
  // fails there as a number.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return wanted;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return wanted;
  if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
    return "--size wants each side from 1 to " + std::to_string(MAX_SIDE) + " pixels, not \"" + std::string(text) + "\"";
  width = w;
  height = h;
  return {};
}

// The result points into extra, so it holds only while that vector is left unchanged.
const ExtraOption* FindExtra(const std::vector<ExtraOption>& extra, std::string_view name) {
  for (const auto& option : extra)
    if (option.name == name) return &option;
  return nullptr;
}

// One usage line: the option and its value padded to a column, then the help.
std::string UsageLine(std::string_view option, std::string_view help) {
  std::string line = "  " + std::string(option);
  // Help starts at column 22: "  --headless" is 12 characters and gains 10 spaces. An option too
  // long for the column still gets one space before its help.
  line.resize(std::max<size_t>(line.size() + 1, 22), ' ');
  return line + std::string(help) + "\n";
}

}  // namespace

bool ParseCount(std::string_view text, int& out) { return ParseCountOf(text, out); }

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error,
                                    const std::vector<ExtraOption>& extra) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Moving i here makes the loop step over the value, so it isn't read as an option itself.
      // The next argument is taken whatever it looks like, even with leading dashes.
      out = argv[++i];
      return true;
    };
    // A path that is "" would silently mean "none" or the current directory.
    auto path = [&](std::string& out) {
      std::string_view text;
      if (!value(text)) return false;
      if (text.empty()) {
        error = std::string(arg) + " needs a path, not \"\"";
        return false;
      }
      out = text;
      return true;
    };
    // The next argument as a count; what says what the option wants, for the error line.
    auto count = [&](auto& out, const char* what) {
      std::string_view text;
      if (!value(text)) return false;
      if (ParseCountOf(text, out)) return true;
      error = std::string(arg) + " wants " + what + ", not \"" + std::string(text) + "\"";
      return false;
    };
    std::string_view v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still ends in nullopt.
      o.help = true;
    } else if (arg == "--frames") {
      if (!count(o.frames, "a whole number of frames")) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!path(o.dataDir)) return std::nullopt;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      // An empty string means success here, so a good size also clears error.
      error = ParseSize(v, o.width, o.height);
      if (!error.empty()) return std::nullopt;
    } else if (arg == "--seed") {
      if (!count(o.seed, "a whole number")) return std::nullopt;
    } else if (arg == "--script") {
      if (!path(o.script)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!path(o.screenshotDir)) return std::nullopt;
    } else if (const ExtraOption* option = FindExtra(extra, arg)) {
      // An empty valueName marks a plain flag: it consumes no further argument, and apply gets an
      // empty view.
      if (!option->valueName.empty() && !value(v)) return std::nullopt;
      if (!option->apply(option->valueName.empty() ? std::string_view() : v, error)) return std::nullopt;
    } else {
      error = "unknown option \"" + std::string(arg) + "\" (try --help)";
      return std::nullopt;
    }
  }
  return o;
}

// The built-in lines are written by hand, so a new option needs a branch in ParseOptions and a
// line here. Extra options supply their own text.
std::string OptionsUsage(std::string_view program, const std::vector<ExtraOption>& extra) {
  std::string usage = "usage: " + std::string(program) + " [options]\n";
  usage += UsageLine("--headless", "no window and no GL; fixed frame time of 1/60 s");
  usage += UsageLine("--frames N", "stop after N frames");
  usage += UsageLine("--data-dir DIR", "where the store, the analytics events and the log live");
  usage += UsageLine("--size WxH", "screen size in pixels (default 1080x2340)");
  usage += UsageLine("--seed N", "the random seed (default 1)");
  usage += UsageLine("--script FILE", "replay timed input from JSON lines");
  usage += UsageLine("--screenshot DIR", "write PNGs of what the window shows to DIR");
  for (const auto& option : extra)
    usage += UsageLine(option.valueName.empty() ? option.name : option.name + " " + option.valueName, option.help);
  return usage;
}

}  // namespace engine
