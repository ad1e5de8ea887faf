// Timed input replayed from a file of JSON lines (--script FILE): pointer
// presses, drags and releases at screen points, taps on elements by path.
#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One line per event, in any order (they are replayed by time, file order for equal times):
//   {"t": 0.5, "type": "down", "x": 540, "y": 600}     press at a screen point
//   {"t": 0.6, "type": "drag", "x": 700, "y": 600}     move the pressed pointer
//   {"t": 0.9, "type": "up",   "x": 700, "y": 600}     release
//   {"t": 2.0, "type": "tap",  "x": 540, "y": 1200}    press and release at a point
//   {"t": 2.0, "type": "tap",  "path": "Dialog/Panel/OkButton"}   tap an element's centre
//   {"t": 3.0, "type": "text", "text": "3.5"}          type into the focused input field
//   {"t": 3.1, "type": "key",  "key": "enter"}         "enter" or "backspace"
//   {"t": 5.0, "type": "screenshot", "name": "run"}    capture what the window shows (--screenshot)
//   {"t": 9.0, "type": "wait"}                         nothing; keeps the script running until then
// t is seconds of unscaled time since the script started; x, y are pixels from
// the bottom-left corner; "id" (optional, default 0) names the pointer.
// Empty lines and lines starting with "#" or "//" are ignored; other lines
// that are not such an event are logged and skipped.
class ScriptedInput {
 public:
  enum class Type { Down, Drag, Up, Tap, Text, Key, Screenshot, Wait };
  struct Event {
    double t = 0;
    Type type = Type::Wait;
    Vec2 point{0, 0};
    std::string path;  // Tap by path when not empty
    std::string text;  // Text: what to type; Key: the key's name; Screenshot: its label
    int pointerId = 0;
    int line = 0;      // in the file, from 1
    long frame = -1;   // "frame": a replay's frame number, counted from its start
    bool beforeFrame = false;  // "before": fed in by the host ahead of that frame's next one
  };

  // One line as its event; the reason it is skipped, or "" when it was read.
  static std::string ParseEvent(std::string_view line, Event& e);
  // The event as one line that ParseEvent reads back to the same event
  // (points to the bit); "frame" and "before" only when set.
  static std::string EventLine(const Event& e);
  // Feeds the event to the event system (a screenshot line captures).
  static void Deliver(const Event& e);

  // The script of this run (the one --script loads).
  static ScriptedInput& Get();

  // Reads the file line by line; false (and a log line) when it cannot be
  // read, is not a regular file or is larger than 64 MB. Lines longer than
  // 64 KB, and events after a day or at a time that is not a finite
  // non-negative number, are logged and skipped.
  bool LoadFile(const std::string& path);
  // Parses text; skipped lines are logged with sourceName.
  void LoadText(std::string_view text, std::string_view sourceName = "script");
  const std::vector<Event>& Events() const { return events_; }

  // Starts the clock now and replays from the end of each frame.
  void Start();
  // Sends every event due at `seconds` since the start, in order.
  void Pump(double seconds);
  bool IsLoaded() const { return loaded_; }
  // True once every event has been sent and one more frame has run, so that
  // the last event's effects are seen; a headless run may end then.
  bool Finished() const;
  void Stop();

 private:
  void Begin();
  void ReadLines(std::istream& in, std::string_view sourceName);
  void FinishLine(std::string& line, bool& tooLong, int number, std::string_view sourceName);
  void AddLine(std::string_view line, int number, std::string_view sourceName);
  static void SkipLine(int number, std::string_view sourceName, std::string_view reason);
  void End(std::string_view sourceName);
  std::vector<Event> events_;
  size_t next_ = 0;
  bool loaded_ = false;
  int pumpsAfterLast_ = 0;
  double startTime_ = 0;
  int hook_ = 0;
};

}  // namespace engine
