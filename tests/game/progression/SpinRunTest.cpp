// The spin wheel and the music setting as a player meets them: the program
// itself, headless, driven by a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/frame/LocalSave.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path Runner() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "runner"; }
const fs::path TESTS = fs::path(RUNNER_TEST_DIR);
const fs::path REPO = TESTS.parent_path();

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh data folder for this test process.
fs::path DataDir(const char* name) {
  const fs::path dir = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The program on dir, with a script of this folder (or none) and more options.
bool RunGame(const fs::path& dir, const char* script, const std::string& extra = "") {
  std::string command = "'" + Runner().string() + "' --headless --data-dir '" + dir.string() + "' ";
  if (script) command += "--script '" + (TESTS / "game/progression" / script).string() + "' ";
  return std::system((command + extra + " 2>/dev/null").c_str()) == 0;
}

// The spin table as committed: Index -> (side is angel, value).
std::map<int, std::pair<bool, int>> SpinTable() {
  std::map<int, std::pair<bool, int>> out;
  std::istringstream lines(ReadAll(REPO / "assets/refdata/spin.txt"));
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (n < 3) continue;  // the comment and the field names
    std::istringstream row(line);
    int index = 0, value = 0, weight = 0;
    std::string type;
    if (row >> index >> type >> value >> weight) out[index] = {type == "AngelCoin", value};
  }
  return out;
}

struct WheelRun {
  int index = -1;  // the slot drawn, from the log
  int spins = 0;   // how many draws the log shows
  nlohmann::json state;
};

WheelRun RunWheel(int seed) {
  const fs::path dir = DataDir("spin_wheel_run");
  WheelRun out;
  if (!LocalSave::Open(dir.string())) return out;
  LocalSave::SetInt("Level", 2);
  LocalSave::Close();
  const fs::path state = dir / "state.json";
  if (!RunGame(dir, "SpinWheelRun.jsonl", "--seed " + std::to_string(seed) + " --state '" + state.string() + "'"))
    return out;
  const std::string log = ReadAll(dir / "game.log");
  const std::regex drawn("SpinProxy: spin index (-?[0-9]+)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), drawn); it != std::sregex_iterator(); ++it) {
    ++out.spins;
    out.index = std::stoi((*it)[1]);
  }
  out.state = nlohmann::json::parse(ReadAll(state), nullptr, false);
  fs::remove_all(dir);
  return out;
}

TEST(SpinRun, TheWheelOnLevelTwoPaysTheDrawnSlotToItsSideOnceAndTheSeedReplaysIt) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  const auto table = SpinTable();
  ASSERT_EQ(table.size(), 8u);
  for (int seed : {1, 7}) {
    SCOPED_TRACE("--seed " + std::to_string(seed));
    const WheelRun run = RunWheel(seed);
    ASSERT_EQ(run.spins, 1) << "one draw, though the player tapped twice";
    ASSERT_TRUE(table.count(run.index));
    ASSERT_TRUE(run.state.is_object());
    EXPECT_EQ(run.state["gameState"], "Battle") << "the run went on after the wheel";
    // Every coin on the track pays 1 and is counted in its cache; the rest is the wheel's.
    const auto [angel, value] = table.at(run.index);
    const int angelFromWheel = run.state["gold"].get<int>() - run.state["angelGoldCache"].get<int>();
    const int demonFromWheel = run.state["demonGold"].get<int>() - run.state["demonGoldCache"].get<int>();
    EXPECT_EQ(angelFromWheel, angel ? value : 0) << "slot " << run.index;
    EXPECT_EQ(demonFromWheel, angel ? 0 : value) << "slot " << run.index;
    EXPECT_EQ(RunWheel(seed).index, run.index) << "the same seed draws the same slot";
  }
}

TEST(SpinRun, MusicSwitchedOffInTheSettingsScreenStaysOffAfterARestart) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  const fs::path dir = DataDir("setting_music_run");
  ASSERT_TRUE(RunGame(dir, "SettingMusicRun.jsonl"));
  ASSERT_TRUE(LocalSave::Open(dir.string()));
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
  EXPECT_TRUE(LocalSave::GetBool("OpenVirate", true)) << "only the music toggle was pressed";
  LocalSave::Close();
  const std::string log = ReadAll(dir / "game.log");
  EXPECT_EQ(log.find("EventSystem: no element to tap"), std::string::npos);
  EXPECT_EQ(log.find("landed on"), std::string::npos);
  // A second launch starts up and reaches the main screen without touching the setting.
  ASSERT_TRUE(RunGame(dir, nullptr, "--frames 30"));
  ASSERT_TRUE(LocalSave::Open(dir.string()));
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
  LocalSave::Close();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
