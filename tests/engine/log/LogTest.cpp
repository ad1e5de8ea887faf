#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// A log file that cannot be opened is said on standard error, even when
// nothing has been logged before (the very first line of a run).
TEST(Log, ALogFileThatCannotBeOpenedIsReportedOnStandardError) {
  const fs::path dir = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "game.log");  // a directory where the file should be
  LogCapture log;
  Log::SetStderrEnabled(true);
  ::testing::internal::CaptureStderr();
  Log::OpenFile(dir.string());
  const std::string err = ::testing::internal::GetCapturedStderr();
  Log::SetStderrEnabled(false);
  fs::remove_all(dir);

  const std::string expected = "Log: cannot open the log file " + (dir / "game.log").string() + ": ";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Lines()[0].text.starts_with(expected)) << log.Lines()[0].text;
  EXPECT_NE(err.find(expected), std::string::npos) << err;
}

}  // namespace
