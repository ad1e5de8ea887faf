/*
 * Checks the reading of input scripts, one JSON object a line, and their replay into the UI.
 * Loading turns lines into events ordered by time and skips a bad line with a warning that names
 * its number, while a file that cannot be used is refused whole. EventLine and ParseEvent are
 * checked as a pair that must lose nothing. The last test runs the full path from a file through
 * Start and the frame loop to listeners on UI objects. Log messages are compared as text, so
 * rewording one in the engine means changing it here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/host/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using Type = ScriptedInput::Type;

class ScriptedInputTest : public UiFixture {
 protected:
  void TearDown() override {
    // Stopped before the base fixture takes the UI down; the replay test starts the script and
    // leaves the stopping to this line.
    script.Stop();
    UiFixture::TearDown();
  }
  ScriptedInput script;
};

TEST_F(ScriptedInputTest, ParsesEveryKindOfLineAndSkipsBadOnesWithALogLine) {
  LogCapture log;
  script.LoadText(
      "# steering, then the start button\n"
      "{\"t\": 0.5, \"type\": \"down\", \"x\": 540, \"y\": 600}\n"
      "{\"t\": 0.6, \"type\": \"drag\", \"x\": 700.5, \"y\": 600, \"id\": 1}\n"
      "{\"t\": 0.9, \"type\": \"up\", \"x\": 700, \"y\": 600}\n"
      "not json at all\n"
      "\n"
      "{\"t\": 2.0, \"type\": \"tap\", \"path\": \"Win_MainWindow/Root/btnStart\"}\n"
      "{\"t\": 1.0, \"type\": \"tap\", \"x\": 10, \"y\": 20}\n"
      "{\"type\": \"tap\", \"x\": 10, \"y\": 20}\n"
      "{\"t\": 1.0, \"type\": \"jump\"}\n"
      "{\"t\": 1.0, \"type\": \"down\", \"x\": 10}\n"
      "{\"t\": 3.0, \"type\": \"text\", \"text\": \"3.5\"}\n"
      "{\"t\": 3.1, \"type\": \"key\", \"key\": \"enter\"}\n"
      "{\"t\": 3.2, \"type\": \"key\", \"key\": \"shift\"}\n"
      "[1, 2]\n"
      "{\"t\": 9, \"type\": \"wait\"}",
      "run.jsonl");

  struct Expected {
    double t;
    Type type;
    Vec2 point;
    std::string path, text;
    int pointerId, line;
  };
  const std::vector<Expected> expected = {
      {0.5, Type::Down, {540, 600}, "", "", 0, 2},
      {0.6, Type::Drag, {700.5f, 600}, "", "", 1, 3},
      {0.9, Type::Up, {700, 600}, "", "", 0, 4},
      {1.0, Type::Tap, {10, 20}, "", "", 0, 8},  // replayed by time, not file order
      {2.0, Type::Tap, {0, 0}, "Win_MainWindow/Root/btnStart", "", 0, 7},
      {3.0, Type::Text, {0, 0}, "", "3.5", 0, 12},
      {3.1, Type::Key, {0, 0}, "", "enter", 0, 13},
      {9.0, Type::Wait, {0, 0}, "", "", 0, 16},
  };
  // An assertion and not an expectation, because the loop below indexes the events by the expected
  // count.
  ASSERT_EQ(script.Events().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& e = script.Events()[i];
    EXPECT_DOUBLE_EQ(e.t, expected[i].t) << i;
    EXPECT_EQ(e.type, expected[i].type) << i;
    EXPECT_EQ(e.point, expected[i].point) << i;
    EXPECT_EQ(e.path, expected[i].path) << i;
    EXPECT_EQ(e.text, expected[i].text) << i;
    EXPECT_EQ(e.pointerId, expected[i].pointerId) << i;
    EXPECT_EQ(e.line, expected[i].line) << i;
  }
  const char* skipped[] = {
      "ScriptedInput: run.jsonl line 5 skipped: not JSON",
      "ScriptedInput: run.jsonl line 9 skipped: no time \"t\"",
      "ScriptedInput: run.jsonl line 10 skipped: unknown type \"jump\"",
      "ScriptedInput: run.jsonl line 11 skipped: no point \"x\", \"y\"",
      "ScriptedInput: run.jsonl line 14 skipped: unknown key \"shift\"",
      "ScriptedInput: run.jsonl line 15 skipped: not a JSON object",
  };
  // 16 lines less the remark, the blank one and these six leave the eight events that the Info
  // line reports.
  for (const char* line : skipped) EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ScriptedInput: 8 events from run.jsonl"));
}

// A replay writes its input as lines that must read back to the very same
// events: points to the bit, texts as typed, the frame and where in it.
TEST_F(ScriptedInputTest, AnEventWrittenAsALineReadsBackTheSame) {
  // A frame of -1 stands for an event that names no frame. The time of one third has no exact
  // decimal form, so it only survives if it is written with enough digits.
  auto event = [](Type type, float x, float y, std::string text = "", long frame = -1, bool before = false, int id = 0) {
    ScriptedInput::Event e;
    e.t = 1.0 / 3.0;
    e.type = type;
    e.point = {x, y};
    e.text = std::move(text);
    e.frame = frame;
    e.beforeFrame = before;
    e.pointerId = id;
    return e;
  };
  // Chosen to strain the writing: a value at the far end of what a float holds, one of its very
  // smallest, a text with quotes that need escaping and letters outside ASCII, and frame 0, which
  // must not be taken for no frame.
  const ScriptedInput::Event cases[] = {
      event(Type::Down, 540.123456f, 0.1f, "", 0),
      event(Type::Drag, -3.4028235e38f, 1e-45f, "", 123456, true, 2),
      event(Type::Up, 1080, 2340, "", 7),
      event(Type::Text, 0, 0, "3,5 \"quoted\" 这是"),
      event(Type::Key, 0, 0, "backspace", 9),
      event(Type::Wait, 0, 0),
  };
  for (const auto& c : cases) {
    const std::string line = ScriptedInput::EventLine(c);
    ScriptedInput::Event back;
    // ParseEvent answers with the reason for a refusal, so an empty string means the line was
    // read.
    ASSERT_EQ(ScriptedInput::ParseEvent(line, back), "") << line;
    EXPECT_EQ(back.type, c.type) << line;
    // Plain equality on a double, unlike the tolerant comparison in the parsing test: the time
    // must come back to the last bit.
    EXPECT_EQ(back.t, c.t) << line;
    // Only events that act at a point are held to their coordinates.
    if (c.type == Type::Down || c.type == Type::Drag || c.type == Type::Up) {
      EXPECT_EQ(back.point.x, c.point.x) << line;
      EXPECT_EQ(back.point.y, c.point.y) << line;
    }
    EXPECT_EQ(back.text, c.text) << line;
    EXPECT_EQ(back.frame, c.frame) << line;
    EXPECT_EQ(back.beforeFrame, c.beforeFrame) << line;
    EXPECT_EQ(back.pointerId, c.pointerId) << line;
  }
  ScriptedInput::Event bad;
  // The -1 that means no frame in memory is not accepted when written in a line; there the key has
  // to be left out.
  EXPECT_EQ(ScriptedInput::ParseEvent(R"({"t": 1, "type": "wait", "frame": -1})", bad), "bad \"frame\"");
  EXPECT_EQ(ScriptedInput::ParseEvent(R"({"t": 1, "type": "wait", "frame": 1.5})", bad), "bad \"frame\"");
}

TEST_F(ScriptedInputTest, AFileThatCannotBeReadIsLoggedAndLeavesNothingToReplay) {
  LogCapture log;
  EXPECT_FALSE(script.LoadFile("/nonexistent/run.jsonl"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptedInput: cannot read /nonexistent/run.jsonl"));
  EXPECT_FALSE(script.IsLoaded());
  // A failed load does not count as a finished replay, so a caller waiting for Finished has to
  // look at the result of LoadFile.
  EXPECT_FALSE(script.Finished());
}

TEST_F(ScriptedInputTest, TimesThatCouldNeverOrOnlyAfterADayComeAreSkippedWithTheirReason) {
  struct Case {
    const char* time;
    const char* reason;  // "" when the event is kept
  };
  // The limit itself is still allowed: 86400 is kept and 86400.5 is not. 1e308 fits a double and
  // fails only for being too late, while 1e999 cannot be held at all and gets a reason of its own.
  // A time in quotes counts as no time.
  const Case cases[] = {
      {"0", ""},
      {"86400", ""},
      {"86400.5", "time \"t\" is beyond a day (86400 s)"},
      {"1e6", "time \"t\" is beyond a day (86400 s)"},
      {"1e308", "time \"t\" is beyond a day (86400 s)"},
      {"1e999", "a number too large for a double"},
      {"-0.5", "negative time \"t\""},
      {"\"2\"", "no time \"t\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a reason logged for an earlier time cannot satisfy this one.
    LogCapture log;
    // The same script is loaded again and again, so each load must replace the events of the last;
    // otherwise the second case would find two.
    script.LoadText(std::string("{\"t\": ") + c.time + ", \"type\": \"wait\"}", "times.jsonl");
    const bool kept = *c.reason == 0;
    EXPECT_EQ(script.Events().size(), kept ? 1u : 0u) << c.time;
    if (!kept) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("ScriptedInput: times.jsonl line 1 skipped: ") + c.reason))
          << c.time;
    }
  }
}

// A file in the temp folder that is removed with the test.
class ScriptFile {
 public:
  // The process id in the name keeps test processes that run at the same time off each other's
  // files.
  explicit ScriptFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)) {}
  ~ScriptFile() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor, and a file that was never made is no error.
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST_F(ScriptedInputTest, WhatIsNotARegularFileIsRefusedBeforeAnythingIsRead) {
  ScriptFile fifo("script.fifo");
  ASSERT_EQ(::mkfifo(fifo.Path().c_str(), 0600), 0);  // opening it to read would wait for a writer for ever
  // One path that never runs out of bytes, one directory and one pipe without a writer: reading
  // the first would not end and opening the last would block, so the kind of file has to be
  // checked before it is opened.
  const std::string paths[] = {"/dev/zero", std::filesystem::temp_directory_path().string(), fifo.Path()};
  for (const std::string& path : paths) {
    LogCapture log;
    EXPECT_FALSE(script.LoadFile(path)) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptedInput: cannot read " + path + ": not a regular file")) << path;
  }
}

TEST_F(ScriptedInputTest, AnOverLongLineIsSkippedAndTheLinesAroundItStillPlay) {
  ScriptFile file("long.jsonl");
  {
    // The inner block closes the stream, so everything is on disk before LoadFile reads it.
    std::ofstream out(file.Path(), std::ios::binary);
    out << "{\"t\": 1, \"type\": \"wait\"}\n";
    // More than three times the 65536 bytes allowed for a line.
    out << "{\"t\": 2, \"type\": \"text\", \"text\": \"" << std::string(200000, 'a') << "\"}\n";
    out << "{\"t\": 3, \"type\": \"wait\"}";  // no newline at the end
  }
  LogCapture log;
  ASSERT_TRUE(script.LoadFile(file.Path()));
  ASSERT_EQ(script.Events().size(), 2u);
  EXPECT_EQ(script.Events()[0].line, 1);
  EXPECT_EQ(script.Events()[1].line, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScriptedInput: " + file.Path() + " line 2 skipped: longer than 65536 bytes"));
}

TEST_F(ScriptedInputTest, AFileOverTheSizeCapIsRefusedWithoutBeingRead) {
  ScriptFile file("huge.jsonl");
  {
    // Creates an empty file, since resize_file needs one that exists.
    std::ofstream out(file.Path(), std::ios::binary);
  }
  // 67108865 bytes, one more than 64 MB, so the smallest size that must be refused.
  std::filesystem::resize_file(file.Path(), (64u << 20) + 1);  // sparse: costs no disk
  LogCapture log;
  EXPECT_FALSE(script.LoadFile(file.Path()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptedInput: cannot read " + file.Path() + ": larger than 64 MB"));
}

TEST_F(ScriptedInputTest, ReplaysOnUnscaledTimeThroughTheEventSystemAndThenFinishes) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* window = MakeFull("Win_MainWindow", canvas);
  GameObject* area = MakeFull("imgCtrl", window);
  area->AddComponent<Image>();
  std::vector<std::string> got;
  auto* trigger = area->AddComponent<EventTrigger>();
  trigger->AddListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { got.push_back("down"); });
  trigger->AddListener(EventTriggerType::Drag, [&](const PointerEventData& d) {
    // The delta is measured from the pointer's previous point: 600 - 540 = 60, then 640 - 600 =
    // 40.
    got.push_back("drag " + std::to_string(static_cast<int>(d.delta.x)));
  });
  trigger->AddListener(EventTriggerType::PointerUp, [&](const PointerEventData&) { got.push_back("up"); });
  GameObject* root = MakeFull("Root", window);
  GameObject* start = MakeRect("btnStart", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 150});
  start->AddComponent<Image>();
  start->AddComponent<Button>()->onClick.AddListener([&] { got.push_back("start"); });

  auto file = std::filesystem::temp_directory_path() / ("ui_script_" + std::to_string(::getpid()) + ".jsonl");
  // The temporary stream closes at the end of this statement, so the file is complete when it is
  // loaded.
  std::ofstream(file) << "{\"t\": 0.25, \"type\": \"down\", \"x\": 540, \"y\": 1000}\n"
                         "{\"t\": 0.5, \"type\": \"drag\", \"x\": 600, \"y\": 1000}\n"
                         "{\"t\": 0.5, \"type\": \"drag\", \"x\": 640, \"y\": 1000}\n"
                         "{\"t\": 0.75, \"type\": \"up\", \"x\": 640, \"y\": 1000}\n"
                         "{\"t\": 1.0, \"type\": \"tap\", \"path\": \"Win_MainWindow/Root/btnStart\"}\n";
  ASSERT_TRUE(script.LoadFile(file.string()));
  // Removed before the replay starts, which therefore has to run from what was loaded.
  std::filesystem::remove(file);
  Time::SetTimeScale(0);  // a paused game still gets its input
  script.Start();

  std::vector<std::vector<std::string>> perFrame;
  std::vector<bool> finished;
  for (int frame = 0; frame < 6; ++frame) {
    got.clear();
    // Ticks of 0.25 s are exact in binary, so each event falls due in a known tick: 0.25 in the
    // first, both drags at 0.5 in the second, 0.75 in the third and 1.0 in the fourth.
    FrameLoop::Get().Tick(0.25f);
    perFrame.push_back(got);
    finished.push_back(script.Finished());
  }
  // Two drags with the same time arrive in one frame, in file order and not merged. The tap
  // presses and releases within a single frame, so its click shows in the fourth.
  EXPECT_EQ(perFrame, (std::vector<std::vector<std::string>>{
                          {"down"}, {"drag 60", "drag 40"}, {"up"}, {"start"}, {}, {}}));
  // Finished turns true in the frame after the last event, not in the one that delivers it.
  EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true, true}));
}

}  // namespace
}  // namespace uitest
