/*
 * Connects AnalyticsManager's events to the analytics wrapper: Initialize lets the wrapper start,
 * then attaches or detaches the handlers, and each handler turns one game event into one wrapper
 * call. The list of removal callbacks doubles as the subscribed flag. The listeners hold a raw
 * pointer to this object, so it must stay alive and in place until Unsubscribe has run.
 */
#include "game/ads/AnalyticsServiceProvider.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/ads/AnalyticsManager.h"
#include "game/ads/AnalyticsServiceWrapper.h"

namespace Zentor::Bundles::Internal {

using engine::sdk::ProgressionStatus;

namespace {

int ScoreToInt(float score) {
  // NaN would pass through clamp unchanged, and casting it to int is undefined, so it is caught
  // first; infinities also give 0.
  if (!std::isfinite(score)) return 0;
  // Floats just below 2^31 are 128 apart, so 2147483647 would round up to 2^31 and overflow the
  // cast. A score of 3e9 becomes 2147483520, and 12.9 becomes 12.
  constexpr float LIMIT = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::clamp(score, -LIMIT, LIMIT));
}

}  // namespace

void AnalyticsServiceProvider::Initialize(bool consent) {
  if (AnalyticsServiceWrapper::Initialize(consent))
    Subscribe();
  else
    Unsubscribe();
}

void AnalyticsServiceProvider::Subscribe() {
  // Without this check a second call would register every handler again and each event would be
  // tracked twice.
  if (IsSubscribed()) return;
  using M = AnalyticsManager;
  Listen(M::OnGameStartedEvent, std::bind_front(&AnalyticsServiceProvider::OnGameStarted, this));
  Listen(M::OnGameFinishedEvent, std::bind_front(&AnalyticsServiceProvider::OnGameFinished, this));
  Listen(M::OnTrackCustomEvent, std::bind_front(&AnalyticsServiceProvider::OnTrackCustomEvent, this));
  Listen(M::OnTrackArrayCustomEvent, std::bind_front(&AnalyticsServiceProvider::OnTrackArrayCustomEvent, this));
}

void AnalyticsServiceProvider::Unsubscribe() {
  for (const auto& remove : unsubscribes_) remove();
  // Emptying the list makes IsSubscribed false, so a later Subscribe can attach again.
  unsubscribes_.clear();
}

void AnalyticsServiceProvider::OnGameStarted(const std::string& level, const EventProperties&) {
  AnalyticsServiceWrapper::TrackProgressEvent(ProgressionStatus::Start, level);
}

void AnalyticsServiceProvider::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                              const EventProperties&) {
  AnalyticsServiceWrapper::TrackProgressEvent(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                              level, ScoreToInt(score));
}

void AnalyticsServiceProvider::OnTrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                                                  const std::vector<SDKBundle::AnalyticsProvider>& providers) {
  if (std::find(providers.begin(), providers.end(), SDKBundle::AnalyticsProvider::AnalyticsService) == providers.end())
    return;
  AnalyticsServiceWrapper::TrackDesignEvent(eventName, eventProperties);
}

// This event carries no provider list, so there is nothing to filter on and it is always
// forwarded.
void AnalyticsServiceProvider::OnTrackArrayCustomEvent(const std::string& eventName, const EventValues& values) {
  AnalyticsServiceWrapper::TrackDesignEvent(eventName, values);
}

}  // namespace Zentor::Bundles::Internal
