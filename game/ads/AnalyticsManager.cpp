/*
 * Turns static calls from the bundle into events that the analytics provider listens to, updating
 * the stored play counters on the way. The track methods first call Provider(), so the listener
 * exists before the event is raised. All state is static and lasts until Reset.
 */
#include "game/ads/AnalyticsManager.h"

#include "engine/sdk/Services.h"
#include "game/ads/AnalyticsStorageHelper.h"
#include "game/ads/ZentorLog.h"

namespace Zentor::Bundles::Internal {

// Creates and subscribes the provider once; later calls return the same one.
AnalyticsServiceProvider& AnalyticsManager::Provider() {
  if (!provider_) {
    provider_ = std::make_unique<AnalyticsServiceProvider>();
    provider_->Subscribe();
  }
  return *provider_;
}

void AnalyticsManager::Initialize(const SDKBundleSettings& settings, bool consent) {
  Provider().Initialize(consent);
  engine::sdk::Services::Social().Initialize(settings.socialAppId);
  ZentorLog::Log(TAG, "Social service initialized");
}

std::string AnalyticsManager::LevelOrDefault(std::string_view level) {
  return level.empty() ? std::string(NO_GAME_LEVEL) : std::string(level);
}

void AnalyticsManager::TrackGameStarted(std::string_view level, const EventProperties& eventProperties) {
  Provider();
  hasGameStarted_ = true;
  // Counted before the event, so a listener that reads the store sees this game included.
  AnalyticsStorageHelper::IncrementGameCount();
  OnGameStartedEvent.Invoke(LevelOrDefault(level), eventProperties);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, std::string_view level,
                                         const EventProperties& eventProperties) {
  Provider();
  hasGameStarted_ = false;
  // The store gets the level as passed, while the event below gets "game" in place of an empty
  // one.
  AnalyticsStorageHelper::SetLevel(level);
  if (levelComplete) AnalyticsStorageHelper::IncrementSuccessfulGameCount();
  if (OnGamePlayed.HasListeners()) {
    // Strictly greater: with 100 stored, another 100 is no new best, but 120 is stored and
    // reported as one. Without OnGamePlayed listeners the high score stays untouched.
    bool best = score > AnalyticsStorageHelper::GetHighScore();
    if (best) AnalyticsStorageHelper::SetHighScore(score);
    OnGamePlayed.Invoke(AnalyticsStorageHelper::GetGameCount(), best);
  }
  OnGameFinishedEvent.Invoke(levelComplete, score, LevelOrDefault(level), eventProperties);
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const EventProperties& eventProperties,
                                        const Providers& providers) {
  Provider();
  OnTrackCustomEvent.Invoke(std::string(eventName), eventProperties, providers);
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const EventValues& values) {
  Provider();
  OnTrackArrayCustomEvent.Invoke(std::string(eventName), values);
}

// Does not create the provider, unlike the track methods.
void AnalyticsManager::OnApplicationResume() { OnApplicationResumeEvent.Invoke(); }

void AnalyticsManager::Reset() {
  // Unsubscribes while the provider still exists; the next tracked event or Initialize makes a new
  // one.
  if (provider_) provider_->Unsubscribe();
  provider_.reset();
  hasGameStarted_ = false;
  OnGamePlayed.Clear();
  OnGameStartedEvent.Clear();
  OnGameFinishedEvent.Clear();
  OnTrackCustomValueEvent.Clear();
  OnApplicationFirstLaunchEvent.Clear();
  OnApplicationLaunchEvent.Clear();
  OnApplicationResumeEvent.Clear();
  OnTrackCustomEvent.Clear();
  OnTrackArrayCustomEvent.Clear();
}

}  // namespace Zentor::Bundles::Internal
