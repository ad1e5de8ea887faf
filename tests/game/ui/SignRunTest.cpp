// The daily sign-in as a player meets it: the program itself, headless, visits
// the main screen on days fixed by RUNNER_DATE, each time tapping claim twice;
// the store after each visit tells what was paid.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/frame/LocalSave.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path Runner() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "runner"; }

struct Store {
  int gold = -1, demonGold = -1, weekDay = -1;
};

Store Visit(const fs::path& dir, const char* date) {
  const fs::path script = fs::path(RUNNER_TEST_DIR) / "game/ui/SignClaim.jsonl";
  const std::string command = std::string("RUNNER_DATE=") + date + " '" + Runner().string() + "' --headless --data-dir '" +
                              dir.string() + "' --script '" + script.string() + "' 2>/dev/null";
  Store out;
  if (std::system(command.c_str()) != 0 || !LocalSave::Open(dir.string())) return out;
  out = {LocalSave::GetInt("Gold", 0), LocalSave::GetInt("DemonGold", 0), LocalSave::GetInt("SignWeekDay", 0)};
  LocalSave::Close();
  return out;
}

TEST(SignRun, ADayPaysOnceWhateverTheTapsRestartsAndClockAndTheNextDayPaysTheNext) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  const fs::path dir = fs::temp_directory_path() / ("sign_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(LocalSave::Open(dir.string()));
  LocalSave::SetInt("Level", 2);  // past the first level, where the sign-in starts opening by itself
  LocalSave::Close();

  struct Case {
    const char* what;
    const char* date;
    int gold, demonGold, weekDay;
  } visits[] = {
      {"day 1: 50 angel gold, once for two taps", "2027-03-01", 50, 0, 1},
      {"a restart the same day", "2027-03-01", 50, 0, 1},
      {"the clock set back a day", "2027-02-28", 50, 0, 1},
      {"the next calendar day: day 2, 50 demon gold", "2027-03-02", 50, 50, 2},
  };
  for (const Case& v : visits) {
    const Store s = Visit(dir, v.date);
    EXPECT_EQ(s.gold, v.gold) << v.what;
    EXPECT_EQ(s.demonGold, v.demonGold) << v.what;
    EXPECT_EQ(s.weekDay, v.weekDay) << v.what;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
