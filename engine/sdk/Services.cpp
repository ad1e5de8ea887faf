/*
 * Owns the installed instance of each SDK service and hands out references to it. The slots start
 * with null services and a setter turns a null pointer into a new one, so the getters can
 * dereference without a check. A setter destroys the service it replaces, so a reference must not
 * be kept across it.
 */
#include "engine/sdk/Services.h"

namespace engine::sdk {
namespace {

struct Installed {
  std::unique_ptr<AdNetwork> ads = std::make_unique<NullAdNetwork>();
  std::unique_ptr<AnalyticsService> analytics = std::make_unique<NullAnalyticsService>();
  std::unique_ptr<SocialService> social = std::make_unique<NullSocialService>();
  std::unique_ptr<NativeBridge> native = std::make_unique<NullNativeBridge>();
};

// Created by the first call to any getter or setter, so the null services are in place however
// early that comes.
Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

AdNetwork& Services::Ads() { return *Current().ads; }
AnalyticsService& Services::Analytics() { return *Current().analytics; }
SocialService& Services::Social() { return *Current().social; }
NativeBridge& Services::Native() { return *Current().native; }

void Services::SetAds(std::unique_ptr<AdNetwork> network) {
  Current().ads = network ? std::move(network) : std::make_unique<NullAdNetwork>();
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
  Current().analytics = service ? std::move(service) : std::make_unique<NullAnalyticsService>();
}

void Services::SetSocial(std::unique_ptr<SocialService> service) {
  Current().social = service ? std::move(service) : std::make_unique<NullSocialService>();
}

void Services::SetNative(std::unique_ptr<NativeBridge> bridge) {
  Current().native = bridge ? std::move(bridge) : std::make_unique<NullNativeBridge>();
}

// Each setter takes the null pointer as a request for a fresh null service, so the getters work
// after a reset too.
void Services::Reset() {
  SetAds(nullptr);
  SetAnalytics(nullptr);
  SetSocial(nullptr);
  SetNative(nullptr);
}

}  // namespace engine::sdk
