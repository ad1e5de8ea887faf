// The pause screen as a player meets it: the program itself, headless, runs
// level 1 through a script that pauses mid-run and then waits, drags, resumes,
// restarts or goes home; the state written at the end tells where the run stood.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game {
namespace {

namespace fs = std::filesystem;

// Drives the built program as a child process and compares the JSON states that separate runs
// leave behind. The scripts share one opening, which starts the level, drags right and taps pause
// at 7 s, so two runs differ only in what follows the pause and in when they end. A test calls
// Play once per variant, then requires objects before reading fields, because a failed run yields
// no object. The binary is found from the test's own path: build/x/tests/name leads to
// build/x/runner.
fs::path Runner() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "runner"; }

// Start, steer once towards the right, pause at 7 s; then the lines given, then run until endAt.
nlohmann::json Play(const std::string& name, const std::string& afterPause, double endAt) {
  // The process id keeps test processes running side by side apart, and the name does the same for
  // the runs of one test.
  const fs::path dir = fs::temp_directory_path() / ("pause_run_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block closes the stream at its end, so the whole script is on disk before the
    // program is started.
    std::ofstream script(dir / "script.jsonl");
    script << R"({"t": 1.0, "type": "tap", "path": "Win_MainWindow/Root/btnStart"})" "\n"
           << R"({"t": 1.5, "type": "down", "x": 540, "y": 600})" "\n"
           << R"({"t": 1.7, "type": "drag", "x": 700, "y": 600})" "\n"
           << R"({"t": 1.9, "type": "up", "x": 700, "y": 600})" "\n"
           << R"({"t": 7.0, "type": "tap", "path": "Win_BattleWindow/Root/btnPause"})" "\n"
           << afterPause << R"({"t": )" << endAt << R"(, "type": "wait"})" "\n";
  }
  const std::string command = "'" + Runner().string() + "' --headless --data-dir '" + dir.string() + "' --script '" +
                              (dir / "script.jsonl").string() + "' --state '" + (dir / "state.json").string() +
                              "' 2>/dev/null";
  nlohmann::json state;
  // A failed exit or a missing state file leaves the value null, and text that does not parse
  // gives a discarded value instead of an exception. Neither is an object.
  if (std::system(command.c_str()) == 0) {
    std::ifstream in(dir / "state.json");
    if (in) state = nlohmann::json::parse(in, nullptr, false);
  }
  fs::remove_all(dir);
  return state;
}

TEST(PauseRun, APausedRunKeepsItsPlaceAndBalanceUntilResumedAndThenGoesOn) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  const nlohmann::json shortPause = Play("short", "", 8.0);
  // This drag goes left, against the opening drag from 540 to 700, so input reaching the paused
  // run would show in the position.
  const std::string dragWhilePaused = R"({"t": 9.0, "type": "down", "x": 540, "y": 600})" "\n"
                                      R"({"t": 9.2, "type": "drag", "x": 100, "y": 600})" "\n"
                                      R"({"t": 9.4, "type": "up", "x": 100, "y": 600})" "\n";
  const nlohmann::json longPause = Play("long", dragWhilePaused, 14.0);
  const nlohmann::json resumed = Play("resumed", R"({"t": 10.0, "type": "tap", "path": "Win_PauseWindow/Root/Panel/btnResume"})" "\n", 14.0);
  ASSERT_TRUE(shortPause.is_object() && longPause.is_object() && resumed.is_object());

  EXPECT_EQ(shortPause["gameState"], "Battle");
  EXPECT_GT(shortPause["position"][2].get<float>(), 5.0f) << "the run was under way";
  EXPECT_GT(shortPause["balance"].get<float>(), 0.0f) << "an angel pick-up was taken before the pause";
  for (const char* field : {"position", "balance", "head", "wings", "weapon", "gold", "levelType"})
    EXPECT_EQ(longPause[field], shortPause[field]) << field << " moved during six paused seconds and a drag";

  EXPECT_EQ(resumed["gameState"], "Battle");
  // Resumed at 10 s, moving again after the 3-2-1 count.
  EXPECT_GT(resumed["position"][2].get<float>(), shortPause["position"][2].get<float>() + 3.0f);
}

TEST(PauseRun, RestartBeginsTheLevelAgainAndHomeLeavesForTheMainScreen) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  // The pause came at 7 s, so the state written at 8 s still holds the position reached then,
  // which the restarted run must fall short of one second after its restart.
  const nlohmann::json paused = Play("before", "", 8.0);
  const nlohmann::json restarted = Play("restart", R"({"t": 8.0, "type": "tap", "path": "Win_PauseWindow/Root/Panel/btnRestart"})" "\n", 9.0);
  const nlohmann::json home = Play("home", R"({"t": 8.0, "type": "tap", "path": "Win_PauseWindow/Root/Panel/btnHome"})" "\n", 9.0);
  ASSERT_TRUE(paused.is_object() && restarted.is_object() && home.is_object());

  EXPECT_EQ(restarted["gameState"], "Battle");
  EXPECT_LT(restarted["position"][2].get<float>(), paused["position"][2].get<float>()) << "back near the start";
  EXPECT_EQ(restarted["balance"].get<float>(), 0.0f);
  EXPECT_EQ(home["gameState"], "Main");
  EXPECT_EQ(home["level"], 1);
}

}  // namespace
}  // namespace game
