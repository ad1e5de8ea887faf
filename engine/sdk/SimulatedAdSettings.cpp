/*
 * Turns a comma-separated text of name=value parts into settings, and settings back into such a
 * text. One table holds the name, field and upper limit of each setting, and parsing, range checks
 * and printing all follow it. Parsing starts from the defaults and applies the parts left to
 * right, each changing one field or, when refused, none.
 */
#include "engine/sdk/SimulatedAdSettings.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace engine::sdk {
namespace {

struct Setting {
  std::string_view name;
  float SimulatedAdSettings::*field;
  float max;  // values run from 0 to this
};

constexpr std::array<Setting, 5> SETTINGS = {{
    {"fill", &SimulatedAdSettings::fill, 1},
    {"fail", &SimulatedAdSettings::fail, 1},
    {"reward", &SimulatedAdSettings::reward, 1},
    {"latency", &SimulatedAdSettings::latency, 3600},
    {"length", &SimulatedAdSettings::length, 3600},
}};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Writes out only on success. The whole text must be a number, so "1s" fails; from_chars also
// accepts "nan", which would pass both range comparisons, hence the isfinite test.
bool ParseValue(std::string_view text, float max, float& out) {
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  if (!std::isfinite(v) || v < 0 || v > max) return false;
  out = v;
  return true;
}

void ApplyPart(std::string_view part, std::string_view whole, SimulatedAdSettings& settings) {
  size_t eq = part.find('=');
  std::string_view name = Trim(part.substr(0, eq));
  const Setting* setting = nullptr;
  for (const Setting& s : SETTINGS)
    if (s.name == name) setting = &s;
  // A part without '=' must stop here: npos + 1 wraps to 0, so the whole part would be read as its
  // value.
  if (eq == std::string_view::npos || !setting) {
    Log::Warning("Ads: unknown setting \"" + std::string(part) + "\" in \"" + std::string(whole) + "\"");
    return;
  }
  float value = 0;
  if (!ParseValue(Trim(part.substr(eq + 1)), setting->max, value)) {
    Log::Warning("Ads: bad value in \"" + std::string(part) + "\"; keeping " + std::string(setting->name) + "=" +
                 NumberText(settings.*(setting->field)));
    return;
  }
  // A repeated name overwrites: "fill=0.5,fill=0" ends at 0, while "fill=0.5,fill=2" stays at 0.5.
  settings.*(setting->field) = value;
}

}  // namespace

SimulatedAdSettings ParseSimulatedAdSettings(std::string_view text) {
  SimulatedAdSettings settings;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view part = Trim(rest.substr(0, comma));
    if (!part.empty()) ApplyPart(part, text, settings);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return settings;
}

std::string ToText(const SimulatedAdSettings& settings) {
  std::string out;
  // Parts come out in table order, whatever order they were read in.
  for (const Setting& s : SETTINGS) {
    if (!out.empty()) out += ',';
    out += std::string(s.name) + "=" + NumberText(settings.*(s.field));
  }
  return out;
}

}  // namespace engine::sdk
