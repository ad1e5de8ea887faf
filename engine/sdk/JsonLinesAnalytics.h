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

// Lines, one per event (keys are sorted; credentials are never written):
//   {"event":"design","name":"ad_Key_Reward_Click","properties":{}}
//   {"event":"design","name":"...","values":[1.5]}
//   {"event":"progression","level":"12","status":"start"}
//   {"event":"progression","level":"12","score":0,"status":"complete"}
//   {"event":"ad","action":"request","placement":"ad_Total_Reward_Request","sdk":"...","type":"rewarded_video"}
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
  std::filesystem::path file_;
  std::ofstream out_;
  bool started_ = false;
  bool writeFailed_ = false;
};

}  // namespace engine::sdk
