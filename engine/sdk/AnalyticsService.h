// The analytics service the game reports to: design events, level progression
// events and ad events. It records nothing until it has been started with consent.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

using EventProperties = std::map<std::string, std::string>;  // sorted, so records are stable
using EventValues = std::vector<double>;

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded, Undefined };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// The texts the records use: "start", "failed_show", "rewarded_video", ...
std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view AdActionName(AdAction action);
std::string_view AdTypeName(AdType type);

// The service's credentials. A service keeps them to itself: they never
// appear in a log line or in an event.
struct AnalyticsKeys {
  std::string gameKey;
  std::string secretKey;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Starts recording; false without consent or when the service cannot run.
  // Events sent before a successful start are dropped (callers queue them).
  virtual bool Start(const AnalyticsKeys& keys, bool consent) = 0;
  virtual bool IsStarted() const = 0;
  virtual void DesignEvent(std::string_view name, const EventProperties& properties) = 0;
  virtual void DesignEvent(std::string_view name, const EventValues& values) = 0;
  // score is absent for a start.
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view level, std::optional<int> score) = 0;
  virtual void AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) = 0;
};

// No service: starts when asked and forgets every event.
class NullAnalyticsService final : public AnalyticsService {
 public:
  bool Start(const AnalyticsKeys&, bool consent) override { return started_ = consent; }
  bool IsStarted() const override { return started_; }
  void DesignEvent(std::string_view, const EventProperties&) override {}
  void DesignEvent(std::string_view, const EventValues&) override {}
  void ProgressionEvent(ProgressionStatus, std::string_view, std::optional<int>) override {}
  void AdEvent(AdAction, AdType, std::string_view, std::string_view) override {}

 private:
  bool started_ = false;
};

}  // namespace engine::sdk
