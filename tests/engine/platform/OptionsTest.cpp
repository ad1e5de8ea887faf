#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Options.h"

namespace {

std::optional<engine::Options> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "runner");
  return engine::ParseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, BadValuesAreRefusedWithALineThatSaysWhatIsWanted) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--size", "20000x100"}, "--size wants each side from 1 to 16384 pixels, not \"20000x100\""},
      {{"--size", "0x100"}, "--size wants each side from 1 to 16384 pixels, not \"0x100\""},
      {{"--size", "wide"}, "--size wants WIDTHxHEIGHT in pixels, not \"wide\""},
      {{"--script", ""}, "--script needs a path, not \"\""},
      {{"--data-dir", ""}, "--data-dir needs a path, not \"\""},
      {{"--screenshot", ""}, "--screenshot needs a path, not \"\""},
      {{"--headless", "--script"}, "--script needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Options, TheLargestSizeAndRealPathsAreTaken) {
  std::string error;
  auto options = Parse({"--size", "16384x16384", "--script", "run.jsonl", "--data-dir", "/tmp/d"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->width, 16384);
  EXPECT_EQ(options->height, 16384);
  EXPECT_EQ(options->script, "run.jsonl");
  EXPECT_EQ(options->dataDir, "/tmp/d");
}

}  // namespace
