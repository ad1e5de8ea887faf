/*
 * Checks how a screenshot directory is prepared: a path that cannot be made is logged as an error
 * while the host still opens, and a missing path is created without a log line and left empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Options.h"
#include "engine/platform/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// Gives each test its own folder holding one plain file. The process id in its name keeps test
// processes that run side by side apart.
class ScreenshotDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base);
    std::ofstream(base / "file") << "in the way";
  }
  void TearDown() override { fs::remove_all(base); }
  const fs::path base = fs::temp_directory_path() / ("screenshot_test_" + std::to_string(::getpid()));
};

// A file in the way stops root too, unlike permissions.
TEST_F(ScreenshotDirectory, AHeadlessRunSaysAtOnceThatItsDirectoryCannotBeWritten) {
  engine::Options options;
  options.headless = true;
  // The parent is a regular file, so no directory can be created below it.
  options.screenshotDir = (base / "file" / "shots").string();
  LogCapture log;
  auto host = engine::MakeHeadlessHost();
  EXPECT_TRUE(host->Open(options));  // the run goes on without pictures
  EXPECT_TRUE(log.Contains(LogLevel::Error, "headless: cannot write screenshots to " + options.screenshotDir +
                                                ": Not a directory"));
}

TEST_F(ScreenshotDirectory, AWritableDirectoryIsMadeAndLeftEmpty) {
  // Neither "new" nor "shots" exists yet, so both levels have to be made.
  const std::string dir = (base / "new" / "shots").string();
  LogCapture log;
  EXPECT_TRUE(engine::Screenshot::PrepareDirectory(dir, "window"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
