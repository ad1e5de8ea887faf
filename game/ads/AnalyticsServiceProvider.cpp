#include "game/ads/AnalyticsServiceProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ads/AnalyticsManager.h"
#include "game/ads/AnalyticsServiceWrapper.h"

namespace Zentor::Bundles::Internal {

using engine::sdk::ProgressionStatus;

namespace {

int ScoreToInt(float score) {
  if (!std::isfinite(score)) return 0;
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
  if (IsSubscribed()) return;
  using M = AnalyticsManager;
  subscriptions_.push_back({0, M::OnGameStartedEvent.Add([this](const std::string& level, const EventProperties& p) {
                              OnGameStarted(level, p);
                            })});
  subscriptions_.push_back(
      {1, M::OnGameFinishedEvent.Add([this](bool complete, float score, const std::string& level,
                                            const EventProperties& p) { OnGameFinished(complete, score, level, p); })});
  subscriptions_.push_back(
      {2, M::OnTrackCustomEvent.Add([this](const std::string& name, const EventProperties& p,
                                           const M::Providers& providers) { OnTrackCustomEvent(name, p, providers); })});
  subscriptions_.push_back({3, M::OnTrackArrayCustomEvent.Add([this](const std::string& name, const EventValues& v) {
                              OnTrackArrayCustomEvent(name, v);
                            })});
}

void AnalyticsServiceProvider::Unsubscribe() {
  using M = AnalyticsManager;
  for (const Subscription& s : subscriptions_) {
    switch (s.event) {
      case 0: M::OnGameStartedEvent.Remove(s.id); break;
      case 1: M::OnGameFinishedEvent.Remove(s.id); break;
      case 2: M::OnTrackCustomEvent.Remove(s.id); break;
      case 3: M::OnTrackArrayCustomEvent.Remove(s.id); break;
    }
  }
  subscriptions_.clear();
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

void AnalyticsServiceProvider::OnTrackArrayCustomEvent(const std::string& eventName, const EventValues& values) {
  AnalyticsServiceWrapper::TrackDesignEvent(eventName, values);
}

}  // namespace Zentor::Bundles::Internal
