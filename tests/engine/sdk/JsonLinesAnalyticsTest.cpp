// The desktop analytics service: one JSON object per line in
// analytics.jsonl, nothing without consent, and never its keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/sdk/JsonLinesAnalytics.h"

namespace engine::sdk {
namespace {

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sdk_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> Lines() {
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path dir;
};

TEST_F(JsonLinesAnalyticsTest, EveryEventIsOneJsonObjectOnItsOwnLine) {
  LogCapture log;
  auto service = JsonLinesAnalytics::ForDataDir(dir.string());
  ASSERT_TRUE(service->Start({"game-key-123", "secret-456"}, true));
  EXPECT_TRUE(log.Contains("Analytics: recording events to " + (dir / "analytics.jsonl").string()));
  service->DesignEvent("ad_Key_Reward_Click", EventProperties{});
  service->DesignEvent("with \"quotes\"\nand a new line", EventProperties{{"slot", "3"}});
  service->DesignEvent("values", EventValues{1.5, 0.1});
  service->ProgressionEvent(ProgressionStatus::Start, "12", std::nullopt);
  service->ProgressionEvent(ProgressionStatus::Fail, "12", 0);
  service->AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "mediation", "Ad not loaded");

  std::vector<std::string> lines = Lines();
  const std::vector<std::string> expected = {
      R"({"event":"design","name":"ad_Key_Reward_Click","properties":{}})",
      R"({"event":"design","name":"with \"quotes\"\nand a new line","properties":{"slot":"3"}})",
      R"({"event":"design","name":"values","values":[1.5,0.1]})",
      R"({"event":"progression","level":"12","status":"start"})",
      R"({"event":"progression","level":"12","score":0,"status":"fail"})",
      R"({"action":"failed_show","event":"ad","placement":"Ad not loaded","sdk":"mediation","type":"rewarded_video"})",
  };
  EXPECT_EQ(lines, expected);
  for (const auto& line : lines) {
    EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
    EXPECT_EQ(line.find("key-123"), std::string::npos);
    EXPECT_EQ(line.find("secret"), std::string::npos);
  }
  for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("secret-456"), std::string::npos);
}

TEST_F(JsonLinesAnalyticsTest, ASecondRunAppendsToTheSameFile) {
  for (const char* level : {"1", "2"}) {
    JsonLinesAnalytics service(dir / "analytics.jsonl");
    service.Start({}, true);
    service.ProgressionEvent(ProgressionStatus::Start, level, std::nullopt);
  }
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(JsonLinesAnalyticsTest, NothingIsWrittenWithoutConsentOrBeforeTheStart) {
  LogCapture log;
  JsonLinesAnalytics service(dir / "analytics.jsonl");
  service.DesignEvent("early", EventProperties{});
  EXPECT_FALSE(service.Start({}, false));
  EXPECT_TRUE(log.Contains("Analytics: no consent; no events are recorded"));
  service.DesignEvent("refused", EventProperties{});
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedIsLoggedAndTheServiceStaysOff) {
  LogCapture log;
  JsonLinesAnalytics service(dir / "missing" / "analytics.jsonl");
  EXPECT_FALSE(service.Start({}, true));
  EXPECT_FALSE(service.IsStarted());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Analytics: cannot open " + (dir / "missing" / "analytics.jsonl").string() + " for appending"));
}

}  // namespace
}  // namespace engine::sdk
