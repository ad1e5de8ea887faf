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

constexpr int MAX_SIDE = 16384;  // the largest texture side GL drivers promise

// The reason the size is refused, or "" when it was read.
std::string ParseSize(std::string_view text, int& width, int& height) {
  const std::string wanted = "--size wants WIDTHxHEIGHT in pixels, not \"" + std::string(text) + "\"";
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
      if (!path(o.dataDir)) return std::nullopt;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      error = ParseSize(v, o.width, o.height);
      if (!error.empty()) return std::nullopt;
    } else if (arg == "--seed") {
      if (!count(o.seed, "a whole number")) return std::nullopt;
    } else if (arg == "--script") {
      if (!path(o.script)) return std::nullopt;
    } else if (arg == "--autoplay") {
      if (!count(o.autoplay, "a number of levels")) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!path(o.screenshotDir)) return std::nullopt;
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
         "  --ads SETTINGS      simulated ad network, e.g. fill=1,fail=0,reward=1,latency=0.5\n";
}

}  // namespace engine
