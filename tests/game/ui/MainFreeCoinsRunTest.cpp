// The free-coin buttons as a player meets them: the program itself, headless
// from a fresh install, taps each button once through a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/frame/LocalSave.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The program beside this test's folder in the build tree (build/x/tests/.. -> build/x/runner).
fs::path Runner() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "runner"; }

struct Balances {
  int angel = -1, demon = -1, level = -1;
  std::string log;  // the run's game.log
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the script with the given ad settings and reads the stored state afterwards.
Balances RunFreeCoinTaps(const std::string& ads) {
  const fs::path dir = fs::temp_directory_path() / ("main_free_coins_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path script = fs::path(RUNNER_TEST_DIR) / "game/ui/MainFreeCoins.jsonl";
  std::string command = "'" + Runner().string() + "' --headless --data-dir '" + dir.string() + "' --script '" +
                        script.string() + "'" + (ads.empty() ? "" : " --ads " + ads) + " 2>/dev/null";
  Balances out;
  if (std::system(command.c_str()) != 0) return out;
  if (!LocalSave::Open(dir.string())) return out;
  out = {LocalSave::GetInt("Gold", 0), LocalSave::GetInt("DemonGold", 0), LocalSave::GetInt("Level", 1),
         ReadAll(dir / "game.log")};
  LocalSave::Close();
  fs::remove_all(dir);
  return out;
}

TEST(MainFreeCoinsRun, EachCompletedAdvertisementPaysItsSideOnceAndAMissingOrUnrewardedOnePaysNothing) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  struct Case {
    const char* ads;
    int angel, demon;
  };
  const Case cases[] = {{"", 300, 300}, {"fill=0", 0, 0}, {"reward=0", 0, 0}, {"fill=1,fail=1", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--ads ") + c.ads);
    const Balances b = RunFreeCoinTaps(c.ads);
    EXPECT_EQ(b.level, 1) << "still on the first level";
    EXPECT_EQ(b.angel, c.angel);
    EXPECT_EQ(b.demon, c.demon);
    // Both taps reached their buttons: nothing covered them and both were there.
    EXPECT_EQ(b.log.find("EventSystem: no element to tap"), std::string::npos);
    EXPECT_EQ(b.log.find("landed on"), std::string::npos);
    EXPECT_NE(b.log.find("Launch: GameStateMgr.SwitchState(Main)"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
