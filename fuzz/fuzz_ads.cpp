// The --ads settings parser on arbitrary text: whatever it gives must be
// settings the simulated network can run with, and must read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdk/SimulatedAdSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const engine::sdk::SimulatedAdSettings settings = engine::sdk::ParseSimulatedAdSettings(fuzz::Text(data, size));
  for (float chance : {settings.fill, settings.fail, settings.reward})
    if (!(chance >= 0 && chance <= 1)) std::abort();
  for (float seconds : {settings.latency, settings.length})
    if (!(seconds >= 0 && seconds <= 3600)) std::abort();
  const std::string text = engine::sdk::ToText(settings);
  if (engine::sdk::ToText(engine::sdk::ParseSimulatedAdSettings(text)) != text) std::abort();
  return 0;
}
