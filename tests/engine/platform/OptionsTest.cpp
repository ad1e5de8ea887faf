// The host's options: what each one sets, the first bad one's error line,
// and the options a program adds through its own table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Options.h"

namespace engine {
namespace {

// Parses the arguments as if they came from the command line. The vector is taken by value, so the
// program name put in front, where argv has it, does not reach the caller's list.
std::optional<Options> Parse(std::vector<const char*> args, std::string& error,
                             const std::vector<ExtraOption>& extra = {}) {
  args.insert(args.begin(), "program");
  return ParseOptions(static_cast<int>(args.size()), args.data(), error, extra);
}

TEST(OptionsTest, EachHostOptionSetsItsField) {
  std::string error;
  auto o = Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/d", "--size", "720x1280", "--seed", "7",
                  "--script", "in.jsonl", "--screenshot", "shots", "--help"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 600);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->script, "in.jsonl");
  EXPECT_EQ(o->screenshotDir, "shots");
  // Asking for help is only a flag: the parse still succeeds and the options before it keep their
  // values.
  EXPECT_TRUE(o->help);
}

// Each row gives the arguments and the exact error line. Trailing characters are refused ("10x"),
// a side of 0 or 20000 is outside 1 to 16384, and the row with both "--bogus" and a bad frame
// count reports only the first.
TEST(OptionsTest, TheFirstBadOptionStopsParsingWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames wants a whole number of frames, not \"-3\""},
      {{"--frames", "10x"}, "--frames wants a whole number of frames, not \"10x\""},
      {{"--seed", "-1"}, "--seed wants a whole number, not \"-1\""},
      {{"--size", "0x100"}, "--size wants each side from 1 to 16384 pixels, not \"0x100\""},
      {{"--size", "20000x100"}, "--size wants each side from 1 to 16384 pixels, not \"20000x100\""},
      {{"--script", ""}, "--script needs a path, not \"\""},
      {{"--data-dir", ""}, "--data-dir needs a path, not \"\""},
      {{"--screenshot", ""}, "--screenshot needs a path, not \"\""},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--size", "100"}, "--size wants WIDTHxHEIGHT in pixels, not \"100\""},
      {{"--autoplay", "3"}, "unknown option \"--autoplay\" (try --help)"},  // not the host's
      {{"--headless", "--bogus", "--frames", "x"}, "unknown option \"--bogus\" (try --help)"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The expected message doubles as the label that tells which row failed.
    EXPECT_FALSE(Parse(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// The upper limit is inclusive, and both sides may reach it at once.
TEST(OptionsTest, TheLargestSizeIsTaken) {
  std::string error;
  auto o = Parse({"--size", "16384x16384"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->width, 16384);
  EXPECT_EQ(o->height, 16384);
}

TEST(OptionsTest, AProgramsOwnOptionsAreAppliedInTheirTurnAndListedInTheUsage) {
  std::vector<std::string> applied;
  std::vector<ExtraOption> extra = {
      {"--level", "N", "start at level N",
       [&](std::string_view value, std::string& error) {
         // The option's own function judges the value: returning false stops the parse, and the
         // text it put in error reaches the caller unchanged.
         if (value == "none") {
           error = "--level wants a number";
           return false;
         }
         // Copied into a string, because a string_view does not own its characters.
         applied.push_back(std::string(value));
         return true;
       }},
  };
  std::string error;
  auto o = Parse({"--level", "3", "--headless", "--level", "4"}, error, extra);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  // The function ran once for each time the option was given, from left to right, with a host
  // option in between.
  EXPECT_EQ(applied, (std::vector<std::string>{"3", "4"}));

  EXPECT_FALSE(Parse({"--level", "none"}, error, extra));
  EXPECT_EQ(error, "--level wants a number");
  // With no value to hand over, the parser itself reports the error, in the same words as for the
  // host's options.
  EXPECT_FALSE(Parse({"--level"}, error, extra));
  EXPECT_EQ(error, "--level needs a value");

  const std::string usage = OptionsUsage("game", extra);
  // rfind with position 0 can only match at the start, so this tests the usage's first line.
  EXPECT_EQ(usage.rfind("usage: game [options]\n", 0), 0u);
  // Host and program options share one layout: "  --level N" is 11 characters plus 11 spaces, "
  // --headless" is 12 plus 10, so both descriptions start at column 22.
  EXPECT_NE(usage.find("  --level N           start at level N\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("  --headless          no window"), std::string::npos) << usage;
}

}  // namespace
}  // namespace engine
