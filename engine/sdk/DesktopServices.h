// Picks the desktop's stand-ins for the phone SDKs from the program's options,
// once at start-up, after the data directory is open and before the first scene.
#pragma once
#include "engine/platform/Options.h"
#include "engine/sdk/SimulatedAdSettings.h"

namespace engine::sdk {

// - ads: the simulated network with the program's ad settings, shown through the timed
//   presenter when headless and the full-screen overlay in a window;
// - analytics: options.dataDir/analytics.jsonl (the null service, logged,
//   when there is no data directory);
// - social and attribution: the logging stand-in;
// - native calls (the store's rating dialogue): the logging stand-in.
// Logs "Ads: simulated network <settings>".
void InstallDesktopServices(const Options& options, const SimulatedAdSettings& ads);
// Back to the null services; stops the ad network's thread. At the end of the program.
void ShutdownDesktopServices();

}  // namespace engine::sdk
