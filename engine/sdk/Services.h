// The phone SDKs the game calls, chosen once at start-up. Until the program
// installs real ones, each is its null service, so callers never check.
#pragma once
#include <memory>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/NativeBridge.h"
#include "engine/sdk/SocialService.h"

namespace engine::sdk {

class Services {
 public:
  static AdNetwork& Ads();
  static AnalyticsService& Analytics();
  static SocialService& Social();
  static NativeBridge& Native();

  // A null pointer puts the null service back.
  static void SetAds(std::unique_ptr<AdNetwork> network);
  static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
  static void SetSocial(std::unique_ptr<SocialService> service);
  static void SetNative(std::unique_ptr<NativeBridge> bridge);
  // Back to the null services (the end of the program, tests). Ad objects
  // already made keep working until they are destroyed.
  static void Reset();
};

}  // namespace engine::sdk
