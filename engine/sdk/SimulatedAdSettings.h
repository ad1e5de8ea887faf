// How the desktop's simulated ad network behaves, read from a text such as
// "fill=0.5,latency=1" (any subset, any order; what is left out keeps its default).
#pragma once
#include <string>
#include <string_view>

namespace engine::sdk {

struct SimulatedAdSettings {
  float fill = 1;       // chance that a load fills, 0..1
  float fail = 0;       // chance that showing a loaded ad fails, 0..1
  float reward = 1;     // chance that a rewarded ad watched to its end earns the reward, 0..1
  float latency = 0.5f; // seconds a load takes, >= 0
  float length = 2;     // seconds an ad plays before it may be closed, >= 0
};

// Reads the settings; a part it cannot use is logged and its default kept:
//   Ads: unknown setting "<part>" in "<text>"
//   Ads: bad value in "<part>"; keeping <name>=<its value so far>
// Chances must lie in 0..1 and times must be >= 0 (at most an hour).
SimulatedAdSettings ParseSimulatedAdSettings(std::string_view text);
std::string ToText(const SimulatedAdSettings& settings);  // "fill=1,fail=0,reward=1,latency=0.5,length=2"

}  // namespace engine::sdk
