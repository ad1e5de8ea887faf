// The bundle's door to the analytics service: events raised before the
// service has started wait in a first-in, first-out queue and go out in order once it has.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/sdk/AnalyticsService.h"
#include "game/ads/AnalyticsServiceEvent.h"

namespace Zentor::Bundles::Internal {

// Log lines (tag "AnalyticsServiceWrapper"):
//   Sending <n> queued events                          (DEBUG, at the start)
//   Tracking disabled: no user consent                 (warning)
//   Analytics service did not start; tracking disabled (error)
class AnalyticsServiceWrapper {
 public:
  static constexpr std::string_view TAG = "AnalyticsServiceWrapper";

  // With consent: starts the service with the settings' keys and sends the
  // queue in order; without: Disable(). Returns whether it is initialised.
  static bool Initialize(bool consent);
  static void TrackProgressEvent(engine::sdk::ProgressionStatus status, std::string_view progress,
                                 std::optional<int> score = std::nullopt);
  static void TrackDesignEvent(std::string_view name, const engine::sdk::EventProperties& properties);
  static void TrackDesignEvent(std::string_view name, const engine::sdk::EventValues& values);
  static void TrackAdEvent(engine::sdk::AdAction action, engine::sdk::AdType type, std::string_view sdkName,
                           std::string_view placement);
  // Drops the queue and every later event.
  static void Disable();

  static bool IsInitialized() { return _isInitialized; }
  static bool IsDisabled() { return _isDisabled; }
  static size_t QueuedCount() { return QueuedEvents.size(); }
  static void Reset();  // not initialised, not disabled, empty queue: a fresh process (tests)

 private:
  // Nothing when disabled; sent when initialised; queued otherwise.
  static void Track(std::unique_ptr<AnalyticsServiceEvent> event);

  static inline bool _isInitialized = false;
  static inline bool _isDisabled = false;
  static inline std::deque<std::unique_ptr<AnalyticsServiceEvent>> QueuedEvents;
};

}  // namespace Zentor::Bundles::Internal
