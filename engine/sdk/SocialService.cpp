/*
 * Initialisation takes effect once: the flag makes later calls return before logging again.
 */
#include "engine/sdk/SocialService.h"

#include "engine/log/Log.h"

namespace engine::sdk {

void LoggingSocialService::Initialize(std::string_view) {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("Social: attribution service initialised");
}

}  // namespace engine::sdk
