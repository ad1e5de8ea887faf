// The analytics events the bundle sends, as records that can wait in a queue
// until the service has started; Track hands one to the analytics service.
#pragma once
#include <optional>
#include <string>

#include "engine/sdk/AnalyticsService.h"

namespace Zentor::Bundles::Internal {

class AnalyticsServiceEvent {
 public:
  virtual ~AnalyticsServiceEvent() = default;
  virtual void Track() const = 0;
};

// A level's start, completion or failure.
class ProgressEvent final : public AnalyticsServiceEvent {
 public:
  ProgressEvent(engine::sdk::ProgressionStatus status, std::string progress, std::optional<int> score)
      : status(status), progress(std::move(progress)), score(score) {}
  void Track() const override;

  engine::sdk::ProgressionStatus status;
  std::string progress;      // the level text
  std::optional<int> score;  // absent for a start
};

class DesignEvent final : public AnalyticsServiceEvent {
 public:
  DesignEvent(std::string eventName, engine::sdk::EventProperties eventValue)
      : eventName(std::move(eventName)), eventValue(std::move(eventValue)) {}
  void Track() const override;

  std::string eventName;
  engine::sdk::EventProperties eventValue;
};

class DesignArrayEvent final : public AnalyticsServiceEvent {
 public:
  DesignArrayEvent(std::string eventName, engine::sdk::EventValues eventValue)
      : eventName(std::move(eventName)), eventValue(std::move(eventValue)) {}
  void Track() const override;

  std::string eventName;
  engine::sdk::EventValues eventValue;
};

// A step of an advertisement: requested, loaded, shown, closed, rewarded...
class AdEvent final : public AnalyticsServiceEvent {
 public:
  AdEvent(engine::sdk::AdAction action, engine::sdk::AdType type, std::string sdkName, std::string placement)
      : action(action), type(type), sdkName(std::move(sdkName)), placement(std::move(placement)) {}
  void Track() const override;

  engine::sdk::AdAction action;
  engine::sdk::AdType type;
  std::string sdkName;
  std::string placement;
};

}  // namespace Zentor::Bundles::Internal
