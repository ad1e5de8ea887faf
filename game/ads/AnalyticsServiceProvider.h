// Turns the bundle's game events into analytics events: a level's start and
// end into progression events, custom events into design events.
#pragma once
#include <functional>
#include <string>
#include <utility>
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
  bool IsSubscribed() const { return !unsubscribes_.empty(); }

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
  // Adds listener to event and keeps what removes it again.
  template <class Event, class Listener>
  void Listen(Event& event, Listener listener) {
    int id = event.Add(std::move(listener));
    unsubscribes_.push_back([&event, id] { event.Remove(id); });
  }
  std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace Zentor::Bundles::Internal
