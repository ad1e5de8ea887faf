/*
 * Stands in for native calls by logging each one, counting it and keeping its text.
 */
#include "engine/sdk/NativeBridge.h"

#include "engine/log/Log.h"

namespace engine::sdk {

void LoggingNativeBridge::CallStatic(std::string_view className, std::string_view method) {
  lastCall_ = std::string(className) + "." + std::string(method);
  ++callCount_;
  Log::Info("Native: " + lastCall_ + "()");
}

}  // namespace engine::sdk
