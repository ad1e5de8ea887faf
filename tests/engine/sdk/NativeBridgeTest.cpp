/*
 * Checks that a static call through the native bridge leaves a log line only while the desktop
 * services are installed.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Options.h"
#include "engine/sdk/DesktopServices.h"
#include "engine/sdk/NativeBridge.h"
#include "engine/sdk/Services.h"

namespace engine::sdk {
namespace {

TEST(NativeBridge, TheDesktopStandInLogsEveryStaticCallAndTheNullBridgeIsSilent) {
  LogCapture log;
  Services::Native().CallStatic("com.example.Rating", "ShowRate");
  EXPECT_TRUE(log.Lines().empty()) << "before the program installs its services, calls go nowhere";

  Options options;
  options.headless = true;
  InstallDesktopServices(options, SimulatedAdSettings{});
  Services::Native().CallStatic("com.example.Rating", "ShowRate");
  Services::Native().CallStatic("com.example.Rating", "ShowRate");
  EXPECT_EQ(log.Count("Native: com.example.Rating.ShowRate()"), 2);
  ShutdownDesktopServices();

  // The count stays at 2 because the capture still holds the two earlier lines; a third would mean
  // the logging bridge had outlived the shutdown.
  Services::Native().CallStatic("com.example.Rating", "ShowRate");
  EXPECT_EQ(log.Count("Native: com.example.Rating.ShowRate()"), 2) << "shut down, the null bridge is back";
}

}  // namespace
}  // namespace engine::sdk
