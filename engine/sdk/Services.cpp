#include "engine/sdk/Services.h"

namespace engine::sdk {
namespace {

struct Installed {
  std::unique_ptr<AdNetwork> ads = std::make_unique<NullAdNetwork>();
  std::unique_ptr<AnalyticsService> analytics = std::make_unique<NullAnalyticsService>();
  std::unique_ptr<SocialService> social = std::make_unique<NullSocialService>();
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

AdNetwork& Services::Ads() { return *Current().ads; }
AnalyticsService& Services::Analytics() { return *Current().analytics; }
SocialService& Services::Social() { return *Current().social; }

void Services::SetAds(std::unique_ptr<AdNetwork> network) {
  Current().ads = network ? std::move(network) : std::make_unique<NullAdNetwork>();
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
  Current().analytics = service ? std::move(service) : std::make_unique<NullAnalyticsService>();
}

void Services::SetSocial(std::unique_ptr<SocialService> service) {
  Current().social = service ? std::move(service) : std::make_unique<NullSocialService>();
}

void Services::Reset() {
  SetAds(nullptr);
  SetAnalytics(nullptr);
  SetSocial(nullptr);
}

}  // namespace engine::sdk
