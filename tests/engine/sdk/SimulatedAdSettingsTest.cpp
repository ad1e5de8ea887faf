// The settings text of the simulated network: what parses, and what is
// logged and left at its default.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/sdk/SimulatedAdSettings.h"

namespace engine::sdk {
namespace {

// Settings are compared through their text, which gives the five values in a fixed order, so a row
// can check all of them with one string.
TEST(SimulatedAdSettingsTest, TheDefaultsPrintAsTextThatParsesBackToThemSilently) {
  LogCapture log;
  const std::string defaults = ToText(SimulatedAdSettings{});
  EXPECT_EQ(defaults, "fill=1,fail=0,reward=1,latency=0.5,length=2");
  EXPECT_EQ(ToText(ParseSimulatedAdSettings(defaults)), defaults);
  EXPECT_TRUE(log.Lines().empty());
}

// Spaces around an entry and empty entries between commas pass without a log line, and a setting
// that is not named keeps its default.
TEST(SimulatedAdSettingsTest, GoodSettingsAreReadInAnyOrderAndSubset) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"fill=0.25", "fill=0.25,fail=0,reward=1,latency=0.5,length=2"},
      {"latency=0, reward=0 ,fail=1", "fill=1,fail=1,reward=0,latency=0,length=2"},
      {"length=5,fill=0", "fill=0,fail=0,reward=1,latency=0.5,length=5"},
      {"", "fill=1,fail=0,reward=1,latency=0.5,length=2"},
      {",,fill=0.5,", "fill=0.5,fail=0,reward=1,latency=0.5,length=2"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(ToText(ParseSimulatedAdSettings(c.text)), c.expected) << c.text;
    EXPECT_TRUE(log.Lines().empty()) << c.text;
  }
}

// A value is refused when it is out of range, empty, not a number or followed by other characters.
// The row with nan matters because number parsers commonly accept that word.
TEST(SimulatedAdSettingsTest, BadSettingsAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"fill=2", "Ads: bad value in \"fill=2\"; keeping fill=1"},
      {"fail=-0.1", "Ads: bad value in \"fail=-0.1\"; keeping fail=0"},
      {"latency=soon", "Ads: bad value in \"latency=soon\"; keeping latency=0.5"},
      {"reward=", "Ads: bad value in \"reward=\"; keeping reward=1"},
      {"reward=0.5x", "Ads: bad value in \"reward=0.5x\"; keeping reward=1"},
      {"latency=nan", "Ads: bad value in \"latency=nan\"; keeping latency=0.5"},
      {"speed=3", "Ads: unknown setting \"speed=3\" in \"speed=3\""},
      {"fill", "Ads: unknown setting \"fill\" in \"fill\""},
  };
  for (const auto& c : cases) {
    // A new capture for each row keeps a warning from an earlier row from satisfying this one.
    LogCapture log;
    EXPECT_EQ(ToText(ParseSimulatedAdSettings(c.text)), "fill=1,fail=0,reward=1,latency=0.5,length=2") << c.text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line)) << c.text;
  }
  LogCapture log;
  // A bad value keeps what the setting holds at that point, not its default: fill is 0.5 when
  // fill=7 is refused, and reading goes on to fail=1.
  EXPECT_EQ(ToText(ParseSimulatedAdSettings("fill=0.5,fill=7,fail=1")), "fill=0.5,fail=1,reward=1,latency=0.5,length=2");
  EXPECT_TRUE(log.Contains("Ads: bad value in \"fill=7\"; keeping fill=0.5"));
}

}  // namespace
}  // namespace engine::sdk
