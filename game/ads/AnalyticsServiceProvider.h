// Turns the bundle's game events into analytics events: a level's start and
// end into progression events, custom events into design events.
#pragma once
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"
#include "game/ads/SDKBundle.h"

namespace Zentor::Bundles::Internal {

class AnalyticsServiceProvider {
 public:
  // Subscribes the four handlers to AnalyticsManager's events when the
  // analytics wrapper initialises (with consent); otherwise removes them.
  void Initialize(bool consent);
  // Listens before the service has started: what it hears waits in the
  // wrapper's queue until then.
  void Subscribe();
  void Unsubscribe();
  bool IsSubscribed() const { return !subscriptions_.empty(); }

  // The handlers.
  void OnGameStarted(const std::string& level, const engine::sdk::EventProperties& eventProperties);
  // Complete when won, fail when lost; the score as an integer (truncated; 0 when not finite).
  void OnGameFinished(bool levelComplete, float score, const std::string& level,
                      const engine::sdk::EventProperties& eventProperties);
  // A design event when the providers name the analytics service.
  void OnTrackCustomEvent(const std::string& eventName, const engine::sdk::EventProperties& eventProperties,
                          const std::vector<SDKBundle::AnalyticsProvider>& providers);
  void OnTrackArrayCustomEvent(const std::string& eventName, const engine::sdk::EventValues& values);

 private:
  struct Subscription {
    int event;  // 0 started, 1 finished, 2 custom, 3 array
    int id;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace Zentor::Bundles::Internal
