// The game's log: info, warning and error lines to standard error, to
// game.log in the data directory, and to any sink a test installs.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Opens DIR/game.log (appending) beside standard error. Safe to call again.
  static void OpenFile(const std::string& dataDir);
  static void SetStderrEnabled(bool enabled);  // tests keep stderr quiet
  static int AddSink(Sink sink);               // returns an id for RemoveSink
  static void RemoveSink(int id);
  static void Flush();
};

// Records every line logged while it lives; tests assert exact texts.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // a line equal to text
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace engine
