// The SDK bundle's own log writer: lines " SDKBundle/<tag>: <message>" at the
// bundle's level (errors always, warnings from WARNING, information only at DEBUG).
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Zentor::Bundles::Internal {

enum class ZentorLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };
std::string_view ZentorLogLevelName(ZentorLogLevel level);  // "ERROR", "WARNING", "DEBUG"
// In templates a level is its name or its number.
void to_json(nlohmann::json& j, ZentorLogLevel level);
void from_json(const nlohmann::json& j, ZentorLogLevel& level);

class ZentorLog {
 public:
  static constexpr std::string_view LINE_PREFIX = " SDKBundle/";

  static void Initialize(ZentorLogLevel level);  // sets the level and enables logging
  static ZentorLogLevel Level();

  static void Log(std::string_view tag, std::string_view message);   // information, at DEBUG only
  static void LogW(std::string_view tag, std::string_view message);  // warning, at WARNING or DEBUG
  static void LogE(std::string_view tag, std::string_view message);  // error, at every level

  static void DisableLogs();
  static void EnableLogs();
  static bool IsLogsEnabled();

  static std::string Format(std::string_view tag, std::string_view message);  // " SDKBundle/" + tag + ": " + message
  static void Reset();  // level ERROR, logging enabled: a fresh process (tests)
};

}  // namespace Zentor::Bundles::Internal
