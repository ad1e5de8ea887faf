/*
 * Turns each analytics call into a JSON object and appends it as one line to a file. The event
 * methods build a record of their own fields and pass it to Append, which drops it unless Start
 * has opened the file. Stamped then adds the sequence number and the time, and the line is written
 * and flushed. The first failed write ends recording for the life of the object.
 */
#include "engine/sdk/JsonLinesAnalytics.h"

#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine::sdk {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<JsonLinesAnalytics> JsonLinesAnalytics::ForDataDir(const std::string& dataDir) {
  return std::make_unique<JsonLinesAnalytics>(std::filesystem::path(dataDir) / ANALYTICS_FILE_NAME);
}

bool JsonLinesAnalytics::Start(const AnalyticsKeys&, bool consent) {
  // Once started, a further call leaves the open file alone; after a refusal or a failed open, a
  // later call may try again.
  if (started_) return true;
  if (!consent) {
    Log::Info("Analytics: no consent; no events are recorded");
    return false;
  }
  // Appending keeps the events of earlier runs, and binary mode keeps each line end a single '\n'
  // on Windows too.
  out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_) {
    Log::Error("Analytics: cannot open " + file_.string() + " for appending");
    return false;
  }
  started_ = true;
  Log::Info("Analytics: recording events to " + file_.string());
  return true;
}

void JsonLinesAnalytics::DesignEvent(std::string_view name, const EventProperties& properties) {
  // Made an object explicitly: a default json value is null, and an event without properties would
  // be written as null instead of {}.
  nlohmann::json props = nlohmann::json::object();
  for (const auto& [key, value] : properties) props[key] = value;
  Append({{"event", "design"}, {"name", name}, {"properties", props}});
}

void JsonLinesAnalytics::DesignEvent(std::string_view name, const EventValues& values) {
  nlohmann::json list = nlohmann::json::array();
  // JSON has no NaN or infinity; such a value is recorded as null.
  for (double v : values) list.push_back(std::isfinite(v) ? nlohmann::json(v) : nlohmann::json());
  Append({{"event", "design"}, {"name", name}, {"values", list}});
}

void JsonLinesAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level, std::optional<int> score) {
  nlohmann::json record = {{"event", "progression"}, {"status", ProgressionStatusName(status)}, {"level", level}};
  // Without a score the key is left out altogether, so a recorded 0 is a real score.
  if (score) record["score"] = *score;
  Append(record);
}

void JsonLinesAnalytics::AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
  Append({{"event", "ad"},
          {"action", AdActionName(action)},
          {"type", AdTypeName(type)},
          {"sdk", sdkName},
          {"placement", placement}});
}

// The event's own keys stay sorted; the run's order and clock follow them.
nlohmann::ordered_json JsonLinesAnalytics::Stamped(const nlohmann::json& record) {
  // ordered_json keeps insertion order; a plain json would sort "seq" and "time" in among the
  // event's keys.
  nlohmann::ordered_json line;
  for (const auto& [key, value] : record.items()) line[key] = value;
  // Append calls this only for events it is about to write, so dropped events use up no numbers.
  line["seq"] = ++sequence_;
  // Rounded as a double: 52.11678 becomes 52117 after scaling and is written as 52.117, without
  // the stray digits of a float.
  line["time"] = std::round(static_cast<double>(Time::UnscaledNow()) * 1000.0) / 1000.0;
  return line;
}

void JsonLinesAnalytics::Append(const nlohmann::json& record) {
  if (!started_ || writeFailed_) return;
  // Text that is not UTF-8 is replaced rather than thrown about.
  const std::string line = Stamped(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
#ifdef __EMSCRIPTEN__
  // In a browser standard output is the console, where the events show as they happen.
  std::printf("Analytics: %s\n", line.c_str());
#endif
  out_ << line << '\n';
  // Flushing each event keeps earlier lines if the program crashes, and lets a write error show in
  // the check that follows.
  out_.flush();
  if (!out_) {
    writeFailed_ = true;
    Log::Error("Analytics: cannot write to " + file_.string());
  }
}

}  // namespace engine::sdk
