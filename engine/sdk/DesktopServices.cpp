/*
 * Fills the four service slots with their desktop versions at start-up and puts the null services
 * back at shutdown.
 */
#include "engine/sdk/DesktopServices.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/sdk/JsonLinesAnalytics.h"
#include "engine/sdk/NativeBridge.h"
#include "engine/sdk/OverlayAdPresenter.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SocialService.h"
#include "engine/sdk/TimedAdPresenter.h"

namespace engine::sdk {

void InstallDesktopServices(const Options& options, const SimulatedAdSettings& settings) {
  // Made before the network so that its end-of-frame hook comes first: the callbacks of an ad that
  // closes in a frame can then be released in that same frame.
  std::shared_ptr<AdPresenter> presenter;
  if (options.headless)
    presenter = std::make_shared<TimedAdPresenter>();
  else
    presenter = std::make_shared<OverlayAdPresenter>();
  Services::SetAds(std::make_unique<SimulatedAdNetwork>(settings, presenter));
  Log::Info("Ads: simulated network " + ToText(settings));

  if (options.dataDir.empty()) {
    Log::Warning("Analytics: no data directory; events are not recorded");
    Services::SetAnalytics(nullptr);
  } else {
    // Only the path is fixed here; the file is opened by Start, once consent is given.
    Services::SetAnalytics(JsonLinesAnalytics::ForDataDir(options.dataDir));
  }
  Services::SetSocial(std::make_unique<LoggingSocialService>());
  Services::SetNative(std::make_unique<LoggingNativeBridge>());
}

void ShutdownDesktopServices() { Services::Reset(); }

}  // namespace engine::sdk
