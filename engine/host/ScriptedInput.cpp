/*
 * Turns lines of JSON into input events, sorts them by time and feeds them to the UI's event
 * system as frames end. Both loaders clear the old script with Begin, take the lines one at a time
 * and sort in End; a bad line is logged and skipped while the rest load. Start then sets the clock
 * and hooks Pump into the frame loop, and Pump moves next_ through the sorted list. ParseEvent,
 * EventLine and Deliver touch no script state, so they also work on events from elsewhere.
 */
#include "engine/host/ScriptedInput.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct TypeName {
  const char* name;
  ScriptedInput::Type type;
};
// Each Type needs a row here: EventLine looks its name up and uses the result without checking
// that one was found.
constexpr TypeName TYPE_NAMES[] = {
    {"down", ScriptedInput::Type::Down}, {"drag", ScriptedInput::Type::Drag}, {"up", ScriptedInput::Type::Up},
    {"tap", ScriptedInput::Type::Tap},   {"text", ScriptedInput::Type::Text}, {"key", ScriptedInput::Type::Key},
    {"screenshot", ScriptedInput::Type::Screenshot}, {"wait", ScriptedInput::Type::Wait},
};
constexpr const char* KEY_NAMES[] = {"enter", "backspace"};

// A script is a few hundred short lines; these only stop a wrong file (a
// device, a huge dump) from being read without end.
constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;
constexpr size_t MAX_LINE_BYTES = 64u << 10;
// Later events could only keep a run going for ever.
constexpr double MAX_TIME = 24 * 60 * 60;

bool IsComment(std::string_view line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return true;
  line = line.substr(first);
  return line.starts_with("#") || line.starts_with("//");
}

// Both coordinates are checked before point is written, so a false leaves it as it was.
bool ReadPoint(const nlohmann::json& j, Vec2& point) {
  if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) return false;
  point = {j["x"].get<float>(), j["y"].get<float>()};
  return true;
}

}  // namespace

// Fields are filled in as they are checked, so after a non-empty reason e may be half written and
// is to be dropped. Optional fields that are absent keep what e held; pass a fresh Event to get
// the defaults.
std::string ScriptedInput::ParseEvent(std::string_view line, Event& e) {
  nlohmann::json j;
  // out_of_range derives from json::exception, so its handler has to come first or it would never
  // be reached.
  try {
    j = nlohmann::json::parse(line);
  } catch (const nlohmann::json::out_of_range&) {
    return "a number too large for a double";  // 1e999: valid JSON, but no value to keep
  } catch (const nlohmann::json::exception&) {
    return "not JSON";
  }
  if (!j.is_object()) return "not a JSON object";
  if (!j.contains("t") || !j["t"].is_number()) return "no time \"t\"";
  e.t = j["t"].get<double>();
  if (e.t < 0) return "negative time \"t\"";
  if (e.t > MAX_TIME) return "time \"t\" is beyond a day (86400 s)";
  if (!j.contains("type") || !j["type"].is_string()) return "no \"type\"";
  const std::string& type = j["type"].get_ref<const std::string&>();
  auto found = std::find_if(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), [&](const TypeName& t) { return type == t.name; });
  if (found == std::end(TYPE_NAMES)) return "unknown type \"" + type + "\"";
  e.type = found->type;
  if (j.contains("id")) {
    if (!j["id"].is_number_integer()) return "bad pointer \"id\"";
    e.pointerId = j["id"].get<int>();
  }
  if (j.contains("frame")) {
    if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0) return "bad \"frame\"";
    e.frame = j["frame"].get<long>();
  }
  if (j.contains("before")) {
    if (!j["before"].is_boolean()) return "bad \"before\"";
    e.beforeFrame = j["before"].get<bool>();
  }
  switch (e.type) {
    case ScriptedInput::Type::Down:
    case ScriptedInput::Type::Drag:
    case ScriptedInput::Type::Up:
      if (!ReadPoint(j, e.point)) return "no point \"x\", \"y\"";
      break;
    case ScriptedInput::Type::Tap:
      // A path wins over a point: when both are given, x and y are not read.
      if (j.contains("path")) {
        if (!j["path"].is_string() || j["path"].get_ref<const std::string&>().empty()) return "bad \"path\"";
        e.path = j["path"].get<std::string>();
      } else if (!ReadPoint(j, e.point)) {
        return "no \"path\" or point \"x\", \"y\"";
      }
      break;
    case ScriptedInput::Type::Text:
      if (!j.contains("text") || !j["text"].is_string()) return "no \"text\"";
      e.text = j["text"].get<std::string>();
      break;
    case ScriptedInput::Type::Key: {
      // A missing key, or one that is not a string, becomes "" and is then refused as unknown.
      std::string key = j.contains("key") && j["key"].is_string() ? j["key"].get<std::string>() : "";
      if (std::find(std::begin(KEY_NAMES), std::end(KEY_NAMES), key) == std::end(KEY_NAMES))
        return "unknown key \"" + key + "\"";
      e.text = key;
      break;
    }
    case ScriptedInput::Type::Screenshot:
      if (j.contains("name") && (!j["name"].is_string() || j["name"].get_ref<const std::string&>().empty()))
        return "bad \"name\"";
      e.text = j.contains("name") ? j["name"].get<std::string>() : "script";
      break;
    case ScriptedInput::Type::Wait:
      break;
  }
  return {};
}

std::string ScriptedInput::EventLine(const Event& e) {
  auto found = std::find_if(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), [&](const TypeName& t) { return e.type == t.type; });
  nlohmann::ordered_json j;
  j["t"] = e.t;
  j["type"] = found->name;
  switch (e.type) {
    case Type::Down:
    case Type::Drag:
    case Type::Up:
      // Widening a float to a double is exact, and the dump writes enough digits to get that
      // double back: 0.1f goes out as 0.10000000149011612 and ReadPoint narrows it to the same
      // float.
      j["x"] = e.point.x;
      j["y"] = e.point.y;
      break;
    case Type::Tap:
      if (e.path.empty()) {
        j["x"] = e.point.x;
        j["y"] = e.point.y;
      } else {
        j["path"] = e.path;
      }
      break;
    case Type::Text: j["text"] = e.text; break;
    case Type::Key: j["key"] = e.text; break;
    case Type::Screenshot: j["name"] = e.text; break;
    case Type::Wait: break;
  }
  // Values equal to an Event's defaults are left out, since ParseEvent gives them back on a fresh
  // one.
  if (e.pointerId != 0) j["id"] = e.pointerId;
  if (e.frame >= 0) j["frame"] = e.frame;
  if (e.beforeFrame) j["before"] = true;
  // A typed text need not be UTF-8; it is written as it came.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ScriptedInput& ScriptedInput::Get() {
  static ScriptedInput script;
  return script;
}

// Only a regular file has an end that comes: a directory, a device or a FIFO
// is refused before anything is read.
bool ScriptedInput::LoadFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    Log::Error("ScriptedInput: cannot read " + path);
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    Log::Error("ScriptedInput: cannot read " + path + ": not a regular file");
    return false;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so that file is refused
  // here too.
  if (std::filesystem::file_size(path, ec) > MAX_FILE_BYTES) {
    Log::Error("ScriptedInput: cannot read " + path + ": larger than 64 MB");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("ScriptedInput: cannot read " + path);
    return false;
  }
  // The old script is cleared only after the checks above, so a refused file leaves it in place.
  Begin();
  ReadLines(in, path);
  End(path);
  return true;
}

void ScriptedInput::LoadText(std::string_view text, std::string_view sourceName) {
  Begin();
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the rest is then empty and the loop ends. A newline at the
    // very end adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    AddLine(line, ++number, sourceName);
  }
  End(sourceName);
}

void ScriptedInput::Begin() {
  events_.clear();
  next_ = 0;
  pumpsAfterLast_ = 0;
}

// Line by line, never holding more than one line: an over-long line is
// skipped as it streams past, and reading stops at the size cap even when the
// file grows while it is read.
void ScriptedInput::ReadLines(std::istream& in, std::string_view sourceName) {
  std::string line;
  bool tooLong = false;
  int number = 0;
  std::uintmax_t total = 0;
  char chunk[4096];
  // The byte count is tested, not the stream's state: the last, short read sets the fail bit but
  // still brings bytes. The read after it brings none and ends the loop.
  while (total < MAX_FILE_BYTES && in.read(chunk, sizeof chunk).gcount() > 0) {
    const std::streamsize got = in.gcount();
    total += static_cast<std::uintmax_t>(got);
    for (std::streamsize i = 0; i < got; ++i) {
      if (chunk[i] != '\n') {
        // A line of exactly 65536 bytes is kept; one byte more marks it too long, and the rest is
        // dropped up to the newline.
        if (line.size() < MAX_LINE_BYTES) line.push_back(chunk[i]);
        else tooLong = true;
        continue;
      }
      FinishLine(line, tooLong, ++number, sourceName);
    }
  }
  // A last line without a newline has not been finished by the loop.
  if (!line.empty() || tooLong) FinishLine(line, tooLong, ++number, sourceName);
  if (total >= MAX_FILE_BYTES) Log::Warning("ScriptedInput: " + std::string(sourceName) + " read up to 64 MB only");
}

// Resets line and tooLong through the references, so an over-long line does not spoil the one
// after it.
void ScriptedInput::FinishLine(std::string& line, bool& tooLong, int number, std::string_view sourceName) {
  if (tooLong) SkipLine(number, sourceName, "longer than 65536 bytes");
  else AddLine(line, number, sourceName);
  line.clear();
  tooLong = false;
}

void ScriptedInput::AddLine(std::string_view line, int number, std::string_view sourceName) {
  if (IsComment(line)) return;
  Event e;
  // Comments, empty lines and skipped lines are counted too, so the number matches the source.
  e.line = number;
  std::string reason = ParseEvent(line, e);
  if (!reason.empty()) {
    SkipLine(number, sourceName, reason);
    return;
  }
  events_.push_back(std::move(e));
}

void ScriptedInput::SkipLine(int number, std::string_view sourceName, std::string_view reason) {
  Log::Warning("ScriptedInput: " + std::string(sourceName) + " line " + std::to_string(number) + " skipped: " +
               std::string(reason));
}

void ScriptedInput::End(std::string_view sourceName) {
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
  loaded_ = true;
  Log::Info("ScriptedInput: " + std::to_string(events_.size()) + " events from " + std::string(sourceName));
}

// Only the clock restarts. next_ stays where it is, so a second Start goes on from the first
// unsent event, and playing from the top takes a new load.
void ScriptedInput::Start() {
  startTime_ = Time::UnscaledNow();
  // A hook the loop still has is kept, since a second one would pump twice a frame.
  if (!hook_ || !FrameLoop::Get().HasHook(hook_))
    hook_ = FrameLoop::Get().AddHook(FrameLoop::Phase::EndOfFrame,
                                     [this] { Pump(static_cast<double>(Time::UnscaledNow()) - startTime_); });
}

void ScriptedInput::Stop() {
  if (hook_) FrameLoop::Get().RemoveHook(hook_);
  hook_ = 0;
}

// Everything due goes out in one call, so a long frame loses nothing: a pump at 1.0 followed by
// one at 2.5 sends all events between them, in order.
void ScriptedInput::Pump(double seconds) {
  // Taken before the loop so that the pump which sends the last event does not count. If pump 10
  // sends it, pumpsAfterLast_ becomes 1 in pump 11, and Finished turns true then. A script with no
  // events is finished after its first pump.
  bool wasDone = next_ >= events_.size();
  // Small slack: frame times add up to a hair under a round t.
  while (next_ < events_.size() && events_[next_].t <= seconds + 1e-6) Deliver(events_[next_++]);
  if (wasDone) ++pumpsAfterLast_;
}

bool ScriptedInput::Finished() const { return loaded_ && next_ >= events_.size() && pumpsAfterLast_ > 0; }

void ScriptedInput::Deliver(const Event& e) {
  ui::EventSystem& events = ui::EventSystem::Get();
  switch (e.type) {
    case Type::Down: events.PointerDown(e.point, e.pointerId); break;
    case Type::Drag: events.PointerMove(e.point, e.pointerId); break;
    case Type::Up: events.PointerUp(e.point, e.pointerId); break;
    case Type::Tap:
      // A tap by path passes no pointer id, so "id" has no effect on it.
      if (e.path.empty()) events.TapAt(e.point, e.pointerId);
      else events.Tap(e.path);
      break;
    case Type::Text: events.TypeText(e.text); break;
    // Whatever is not "enter" is taken as backspace, which holds while KEY_NAMES has just these
    // two; a new key needs its own case here.
    case Type::Key: events.PressKey(e.text == "enter" ? ui::Key::Enter : ui::Key::Backspace); break;
    case Type::Screenshot: Screenshot::Capture(e.text); break;
    case Type::Wait: break;
  }
}

}  // namespace engine
