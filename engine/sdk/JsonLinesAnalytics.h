// The desktop analytics service: every event becomes one JSON object on its
// own line, appended to analytics.jsonl in the data directory.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsService.h"

namespace engine::sdk {

inline constexpr std::string_view ANALYTICS_FILE_NAME = "analytics.jsonl";

// Lines, one per event (the event's keys sorted, then "seq" and "time";
// credentials are never written):
//   {"event":"design","name":"ad_Key_Reward_Click","properties":{},"seq":1,"time":0.5}
//   {"event":"design","name":"...","values":[1.5],"seq":2,"time":0.5}
//   {"event":"progression","level":"12","status":"start","seq":3,"time":1.25}
//   {"event":"progression","level":"12","score":0,"status":"complete","seq":4,"time":52.117}
//   {"action":"request","event":"ad","placement":"ad_Total_Reward_Request","sdk":"...","type":"rewarded_video","seq":5,"time":60.0}
// "seq" counts the events of this run from 1; "time" is the unscaled game time
// in seconds since start-up (to the millisecond), the clock the ad back-off and
// the interstitial spacing run on, so both can be read from the file.
// Log lines:
//   Analytics: recording events to <file>
//   Analytics: no consent; no events are recorded
//   Analytics: cannot open <file> for appending
//   Analytics: cannot write to <file>        (once; later events are dropped)
// Main thread only.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file);
  // DIR/analytics.jsonl.
  static std::unique_ptr<JsonLinesAnalytics> ForDataDir(const std::string& dataDir);

  const std::filesystem::path& File() const { return file_; }

  bool Start(const AnalyticsKeys& keys, bool consent) override;  // opens the file; keys are not used
  bool IsStarted() const override { return started_; }
  void DesignEvent(std::string_view name, const EventProperties& properties) override;
  void DesignEvent(std::string_view name, const EventValues& values) override;
  void ProgressionEvent(ProgressionStatus status, std::string_view level, std::optional<int> score) override;
  void AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) override;

 private:
  void Append(const nlohmann::json& record);
  nlohmann::ordered_json Stamped(const nlohmann::json& record);
  std::filesystem::path file_;
  std::ofstream out_;
  bool started_ = false;
  bool writeFailed_ = false;
  long sequence_ = 0;
};

}  // namespace engine::sdk
