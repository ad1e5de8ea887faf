/*
 * Sends log lines to standard error, to an optional file and to the sinks that callers add, with
 * all of it held in one state behind one mutex. The level shortcuts go through Write, which makes
 * the standard error logger on first use and copies the sinks out before calling them. LogCapture
 * builds on this: it adds a sink for its own lifetime and keeps the lines it receives.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> stderrLogger;
  std::shared_ptr<spdlog::logger> fileLogger;
  std::string filePath;
  bool stderrEnabled = true;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

std::shared_ptr<spdlog::logger> MakeLogger(const char* name, spdlog::sink_ptr sink) {
  auto logger = std::make_shared<spdlog::logger>(name, std::move(sink));
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->set_level(spdlog::level::trace);
  // Info is the lowest level Write passes on, so each line is flushed as it is logged.
  logger->flush_on(spdlog::level::info);
  return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled) {
      if (!s.stderrLogger) s.stderrLogger = MakeLogger("stderr", std::make_shared<spdlog::sinks::stderr_sink_mt>());
      // The message goes in as an argument, so braces in its text are not read as a format.
      s.stderrLogger->log(ToSpd(level), "{}", message);
    }
    if (s.fileLogger) s.fileLogger->log(ToSpd(level), "{}", message);
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that a sink may log again.
  for (auto& sink : sinks) sink(level, message);
}

void Log::OpenFile(const std::string& dataDir) {
  auto& s = State();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string path = (std::filesystem::path(dataDir) / "game.log").string();
  // Carries the error text out of the locked block: Error takes the same non-recursive mutex, so
  // calling it in the catch would deadlock.
  std::string failure;
  {
    std::lock_guard lock(s.mutex);
    // A second call with the same directory keeps the open file; a different one replaces the
    // logger.
    if (s.fileLogger && s.filePath == path) return;
    try {
      s.fileLogger = MakeLogger("file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
      s.filePath = path;
    } catch (const spdlog::spdlog_ex& e) {
      // Clearing both lets a later call with the same path try again.
      s.fileLogger.reset();
      s.filePath.clear();
      failure = e.what();
    }
  }
  // Outside the lock, through the usual path: standard error is made on first use.
  if (!failure.empty()) Error("Log: cannot open the log file " + path + ": " + failure);
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and are not reused, so removing an id twice cannot drop another caller's sink.
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

void Log::Flush() {
  std::lock_guard lock(State().mutex);
  if (State().fileLogger) State().fileLogger->flush();
  if (State().stderrLogger) State().stderrLogger->flush();
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) {
        // The view may not outlive the call, so the text is copied.
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text == text; });
}

int LogCapture::Count(std::string_view text) const {
  // Whole lines are compared: with "a" and "a b" logged, Count("a") is 1.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
