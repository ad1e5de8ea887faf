/*
 * Keeps one process-wide level and on/off switch, which the log calls consult before they format a
 * line and pass it to the engine's log. The level numbers carry the filter: a message passes when
 * the current level is at least its own, so WARNING (1) lets warnings out and holds DEBUG (2)
 * lines back. The JSON pair writes a level as its name and reads it back as a name or a number.
 */
#include "game/ads/ZentorLog.h"

#include <iterator>

#include "engine/log/Log.h"

namespace Zentor::Bundles::Internal {
namespace {

// Indexed by the enum's number, so the order must match ZentorLogLevel.
constexpr std::string_view LEVEL_NAMES[] = {"ERROR", "WARNING", "DEBUG"};
constexpr long long LEVEL_COUNT = std::ssize(LEVEL_NAMES);

struct LogState {
  ZentorLogLevel level = ZentorLogLevel::ERROR;
  bool enabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

bool AtLeast(ZentorLogLevel level) { return static_cast<int>(State().level) >= static_cast<int>(level); }

}  // namespace

std::string_view ZentorLogLevelName(ZentorLogLevel level) {
  int i = static_cast<int>(level);
  return i >= 0 && i < LEVEL_COUNT ? LEVEL_NAMES[i] : "ERROR";
}

void to_json(nlohmann::json& j, ZentorLogLevel level) { j = std::string(ZentorLogLevelName(level)); }

void from_json(const nlohmann::json& j, ZentorLogLevel& level) {
  if (j.is_number_integer()) {
    long long i = j.get<long long>();
    // 3 or -1 falls through to the throw below, as does a name in another case such as "debug";
    // level is then left unchanged.
    if (i >= 0 && i < LEVEL_COUNT) {
      level = static_cast<ZentorLogLevel>(i);
      return;
    }
  } else if (j.is_string()) {
    for (int i = 0; i < LEVEL_COUNT; ++i)
      if (LEVEL_NAMES[i] == j.get_ref<const std::string&>()) {
        level = static_cast<ZentorLogLevel>(i);
        return;
      }
  }
  throw nlohmann::json::type_error::create(302, "not a log level (ERROR, WARNING, DEBUG): " + j.dump(), &j);
}

void ZentorLog::Initialize(ZentorLogLevel level) {
  State().level = level;
  State().enabled = true;
}

ZentorLogLevel ZentorLog::Level() { return State().level; }

void ZentorLog::Log(std::string_view tag, std::string_view message) {
  if (State().enabled && AtLeast(ZentorLogLevel::DEBUG)) engine::Log::Info(Format(tag, message));
}

void ZentorLog::LogW(std::string_view tag, std::string_view message) {
  if (State().enabled && AtLeast(ZentorLogLevel::WARNING)) engine::Log::Warning(Format(tag, message));
}

void ZentorLog::LogE(std::string_view tag, std::string_view message) {
  // No level test: ERROR is the lowest level, so only the switch can silence an error.
  if (State().enabled) engine::Log::Error(Format(tag, message));
}

void ZentorLog::DisableLogs() { State().enabled = false; }
void ZentorLog::EnableLogs() { State().enabled = true; }
bool ZentorLog::IsLogsEnabled() { return State().enabled; }

std::string ZentorLog::Format(std::string_view tag, std::string_view message) {
  std::string line(LINE_PREFIX);
  line += tag;
  line += ": ";
  line += message;
  return line;
}

void ZentorLog::Reset() { State() = LogState{}; }

}  // namespace Zentor::Bundles::Internal
