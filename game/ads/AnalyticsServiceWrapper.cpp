/*
 * Holds analytics events until the service runs, then passes them straight on. The public tracking
 * calls wrap their arguments in an event record and give it to Track, where two static flags
 * decide whether it is dropped, sent or queued. Initialize drains the queue after a successful
 * start and empties it unsent when consent is missing or the start fails. The state is shared and
 * unlocked, so calls must not overlap between threads.
 */
#include "game/ads/AnalyticsServiceWrapper.h"

#include <string>

#include "engine/sdk/Services.h"
#include "game/ads/SDKBundle.h"
#include "game/ads/ZentorLog.h"

namespace Zentor::Bundles::Internal {

using engine::sdk::Services;

namespace {

engine::sdk::AnalyticsKeys KeysFromSettings() {
  const SDKBundleSettings* settings = SDKBundle::SDKSettings();
  // Missing settings do not stop the start here: Start is still called, with default-constructed
  // keys, and its result decides.
  if (!settings) return {};
  return {settings->analyticsAndroidGameKey, settings->analyticsAndroidSecretKey};
}

}  // namespace

bool AnalyticsServiceWrapper::Initialize(bool consent) {
  if (_isInitialized) return true;
  if (!consent) {
    Disable();
    return false;
  }
  if (!Services::Analytics().Start(KeysFromSettings(), true)) {
    ZentorLog::LogE(TAG, "Analytics service did not start; tracking disabled");
    // With the flag set, later events are dropped instead of piling up behind a service that did
    // not start.
    _isDisabled = true;
    QueuedEvents.clear();
    return false;
  }
  ZentorLog::Log(TAG, "Sending " + std::to_string(QueuedEvents.size()) + " queued events");
  // Taken out first: nothing that Track does can add to the batch being sent.
  std::deque<std::unique_ptr<AnalyticsServiceEvent>> queued;
  queued.swap(QueuedEvents);
  // Set before the loop: an event raised while these are being sent goes straight out, whereas
  // with the flag still false it would land in QueuedEvents after the swap and stay there.
  _isInitialized = true;
  for (const auto& event : queued) event->Track();
  return true;
}

void AnalyticsServiceWrapper::TrackProgressEvent(engine::sdk::ProgressionStatus status, std::string_view progress,
                                                 std::optional<int> score) {
  // The text is copied into a string because a queued record can outlive the caller's view.
  Track(std::make_unique<ProgressEvent>(status, std::string(progress), score));
}

void AnalyticsServiceWrapper::TrackDesignEvent(std::string_view name, const engine::sdk::EventProperties& properties) {
  Track(std::make_unique<DesignEvent>(std::string(name), properties));
}

void AnalyticsServiceWrapper::TrackDesignEvent(std::string_view name, const engine::sdk::EventValues& values) {
  Track(std::make_unique<DesignArrayEvent>(std::string(name), values));
}

void AnalyticsServiceWrapper::TrackAdEvent(engine::sdk::AdAction action, engine::sdk::AdType type,
                                           std::string_view sdkName, std::string_view placement) {
  Track(std::make_unique<AdEvent>(action, type, std::string(sdkName), std::string(placement)));
}

void AnalyticsServiceWrapper::Disable() {
  ZentorLog::LogW(TAG, "Tracking disabled: no user consent");
  _isDisabled = true;
  QueuedEvents.clear();
}

void AnalyticsServiceWrapper::Reset() {
  _isInitialized = false;
  _isDisabled = false;
  QueuedEvents.clear();
}

void AnalyticsServiceWrapper::Track(std::unique_ptr<AnalyticsServiceEvent> event) {
  // Tested first, so disabled wins over initialised: calling Disable after a start also stops
  // sending.
  if (_isDisabled) return;
  if (_isInitialized)
    event->Track();
  else
    QueuedEvents.push_back(std::move(event));
}

}  // namespace Zentor::Bundles::Internal
