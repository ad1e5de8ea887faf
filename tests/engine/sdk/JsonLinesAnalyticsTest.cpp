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
#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

// Gives each test an empty folder of its own and reads the recorded lines back from it.
class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart, and the removal below
    // clears anything left by an earlier process with the same id.
    dir = std::filesystem::temp_directory_path() / ("sdk_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> Lines() {
    // If the file does not exist the stream fails and the list stays empty, so a test sees no
    // lines instead of an error.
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
  // The line break inside the name must be escaped in the output; written raw, it would split one
  // event over two lines.
  service->DesignEvent("with \"quotes\"\nand a new line", EventProperties{{"slot", "3"}});
  service->DesignEvent("values", EventValues{1.5, 0.1});
  service->ProgressionEvent(ProgressionStatus::Start, "12", std::nullopt);
  // A score of 0 is still a score and is written, while nullopt in the call above leaves the field
  // out altogether.
  service->ProgressionEvent(ProgressionStatus::Fail, "12", 0);
  service->AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "mediation", "Ad not loaded");

  // The service is still alive here, so each event must have reached the file when it was recorded
  // and not only when the service closes.
  std::vector<std::string> lines = Lines();
  // The lines are compared as text, which also fixes the order of the fields: the event's own
  // fields come sorted by name, then seq and time at the end.
  const std::vector<std::string> expected = {
      R"({"event":"design","name":"ad_Key_Reward_Click","properties":{},"seq":1,"time":0.0})",
      R"({"event":"design","name":"with \"quotes\"\nand a new line","properties":{"slot":"3"},"seq":2,"time":0.0})",
      R"({"event":"design","name":"values","values":[1.5,0.1],"seq":3,"time":0.0})",
      R"({"event":"progression","level":"12","status":"start","seq":4,"time":0.0})",
      R"({"event":"progression","level":"12","score":0,"status":"fail","seq":5,"time":0.0})",
      R"({"action":"failed_show","event":"ad","placement":"Ad not loaded","sdk":"mediation","type":"rewarded_video","seq":6,"time":0.0})",
  };
  EXPECT_EQ(lines, expected);
  for (const auto& line : lines) {
    // With exceptions off, a broken line parses to a discarded value, which is no object, so it
    // fails the check instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
    EXPECT_EQ(line.find("key-123"), std::string::npos);
    EXPECT_EQ(line.find("secret"), std::string::npos);
  }
  // The secret must not turn up in the log either, since the service writes a line there when it
  // starts.
  for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("secret-456"), std::string::npos);
}

// The file is read to check the ad back-off and the interstitial spacing, so
// each line carries the unscaled clock (which pauses and time scale leave
// running) and its place in the run.
TEST_F(JsonLinesAnalyticsTest, EachLineCarriesItsSequenceAndTheUnscaledClock) {
  // The expected times count from zero, so the clock must be reset before the first frame.
  Time::Reset();
  JsonLinesAnalytics service(dir / "analytics.jsonl");
  ASSERT_TRUE(service.Start({}, true));
  struct Step {
    float frame;      // unscaled seconds the frame covers
    float timeScale;  // what the game set before it
  };
  // The unscaled clock reads 0.25, then 1.25 although the time scale is 0, then 1.75 at half
  // scale. The last frame brings it to 1.7504, which must be written as 1.75, so the time is
  // rounded.
  const Step steps[] = {{0.25f, 1}, {1.0f, 0}, {0.5f, 0.5f}, {0.0004f, 1}};
  for (const Step& step : steps) {
    Time::SetTimeScale(step.timeScale);
    Time::BeginFrame(step.frame);
    service.DesignEvent("tick", EventValues{});
  }
  std::vector<std::pair<long, double>> stamps;
  for (const auto& line : Lines()) {
    auto record = nlohmann::json::parse(line);
    stamps.emplace_back(record["seq"].get<long>(), record["time"].get<double>());
  }
  const std::vector<std::pair<long, double>> expected = {{1, 0.25}, {2, 1.25}, {3, 1.75}, {4, 1.75}};
  // Comparing doubles exactly works because 0.25, 1.25 and 1.75 have exact binary forms.
  EXPECT_EQ(stamps, expected);
}

TEST_F(JsonLinesAnalyticsTest, ASecondRunAppendsToTheSameFile) {
  for (const char* level : {"1", "2"}) {
    // The service is destroyed at the end of each pass, so the second one opens a file that the
    // first has already closed and must not truncate it.
    JsonLinesAnalytics service(dir / "analytics.jsonl");
    service.Start({}, true);
    service.ProgressionEvent(ProgressionStatus::Start, level, std::nullopt);
  }
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(JsonLinesAnalyticsTest, NothingIsWrittenWithoutConsentOrBeforeTheStart) {
  LogCapture log;
  JsonLinesAnalytics service(dir / "analytics.jsonl");
  // Sent before Start, this event must be dropped and not held back for later.
  service.DesignEvent("early", EventProperties{});
  EXPECT_FALSE(service.Start({}, false));
  EXPECT_TRUE(log.Contains("Analytics: no consent; no events are recorded"));
  service.DesignEvent("refused", EventProperties{});
  // Not even an empty file may appear, so the file must not be opened before consent is given.
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedIsLoggedAndTheServiceStaysOff) {
  LogCapture log;
  // The folder `missing` is never created, so opening the file fails even though consent is given.
  JsonLinesAnalytics service(dir / "missing" / "analytics.jsonl");
  EXPECT_FALSE(service.Start({}, true));
  EXPECT_FALSE(service.IsStarted());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Analytics: cannot open " + (dir / "missing" / "analytics.jsonl").string() + " for appending"));
}

}  // namespace
}  // namespace engine::sdk
