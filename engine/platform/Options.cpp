#include "engine/platform/Options.h"

#include <charconv>
#include <string_view>
#include <type_traits>

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A whole number that is not negative.
template <class T>
bool ParseCount(std::string_view text, T& out) {
  T parsed{};
  if (!ParseNumber(text, parsed)) return false;
  if constexpr (std::is_signed_v<T>) {
    if (parsed < 0) return false;
  }
  out = parsed;
  return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // The next argument as a count; what says what the option wants, for the error line.
    auto count = [&](auto& out, const char* what) {
      std::string_view text;
      if (!value(text)) return false;
      if (ParseCount(text, out)) return true;
      error = std::string(arg) + " wants " + what + ", not \"" + std::string(text) + "\"";
      return false;
    };
    std::string_view v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames") {
      if (!count(o.frames, "a whole number of frames")) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size wants WIDTHxHEIGHT in pixels, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!count(o.seed, "a whole number")) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (arg == "--autoplay") {
      if (!count(o.autoplay, "a number of levels")) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshotDir = v;
    } else if (arg == "--state") {
      if (!value(v)) return std::nullopt;
      o.stateFile = v;
    } else if (arg == "--ads") {
      if (!value(v)) return std::nullopt;
      o.ads = v;
    } else {
      error = "unknown option \"" + std::string(arg) + "\" (try --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string OptionsUsage() {
  return "usage: runner [options]\n"
         "  --headless          no window and no GL; fixed frame time of 1/60 s\n"
         "  --frames N          stop after N frames\n"
         "  --data-dir DIR      where store.sqlite, analytics.jsonl and game.log live\n"
         "  --size WxH          screen size in pixels (default 1080x2340)\n"
         "  --seed N            the random seed (default 1)\n"
         "  --script FILE       replay timed input from JSON lines\n"
         "  --autoplay N        a bot plays N levels through the real input path\n"
         "  --screenshot DIR    write PNGs of what the window shows to DIR\n"
         "  --state FILE        when the run ends, write the game state as one JSON object\n"
         "  --ads SETTINGS      simulated ad network, e.g. fill=1,fail=0,reward=1,latency=0.5\n";
}

}  // namespace engine
