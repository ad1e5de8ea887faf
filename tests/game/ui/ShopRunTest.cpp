// The shop as a player meets it: the program itself, headless, on a prepared
// store, taps through the shop with a script; the store tells what was paid
// and what was unlocked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/frame/LocalSave.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The program beside this test's folder in the build tree (build/x/tests/.. -> build/x/runner).
fs::path Runner() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "runner"; }

struct Stored {
  int gold = -1, demonGold = -1, adViews = -1;
  bool unlocked = false;
  std::string worn;
};

// Stores the two balances, runs the script, and reads back the balances and
// the item's unlock flag, view count and its category's worn skin.
Stored RunShopScript(const char* script, int gold, int demonGold, int itemId, const char* category, const std::string& ads = "") {
  const fs::path dir = fs::temp_directory_path() / ("shop_run_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Stored out;
  if (!LocalSave::Open(dir.string())) return out;
  LocalSave::SetInt("Gold", gold);
  LocalSave::SetInt("DemonGold", demonGold);
  LocalSave::Close();
  const std::string command = "'" + Runner().string() + "' --headless --data-dir '" + dir.string() + "' --script '" +
                              (fs::path(RUNNER_TEST_DIR) / "game/ui" / script).string() + "'" +
                              (ads.empty() ? "" : " --ads " + ads) + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return out;
  if (!LocalSave::Open(dir.string())) return out;
  out = {LocalSave::GetInt("Gold", -1), LocalSave::GetInt("DemonGold", -1),
         LocalSave::GetInt(save_key::ItemKey("AdItemId", itemId), 0),
         LocalSave::GetBool(save_key::ItemKey("UnLockItemId", itemId), false), LocalSave::GetString(category, "")};
  LocalSave::Close();
  fs::remove_all(dir);
  return out;
}

TEST(ShopRun, AGoldItemIsPaidOnceFromItsSidesBalanceOrNotAtAll) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  struct Case {
    const char* script;
    int gold, demonGold, itemId;
    const char* category;
    int goldAfter, demonGoldAfter;
    bool bought;
    const char* worn;
  };
  const Case cases[] = {
      {"ShopAngelBuy.jsonl", 199, 0, 1002, "AngelCloth", 199, 0, false, "1"},   // one coin short
      {"ShopAngelBuy.jsonl", 200, 0, 1002, "AngelCloth", 0, 0, true, "2"},      // the exact price, double-tapped
      {"ShopAngelBuy.jsonl", 400, 0, 1002, "AngelCloth", 200, 0, true, "2"},    // enough for two: paid once
      {"ShopHairBuy.jsonl", 1000, 250, 3002, "HairHair", 1000, 0, true, "2"},   // hair takes demon gold
      {"ShopHairBuy.jsonl", 1000, 249, 3002, "HairHair", 1000, 249, false, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " with " + std::to_string(c.gold) + "/" + std::to_string(c.demonGold));
    const Stored s = RunShopScript(c.script, c.gold, c.demonGold, c.itemId, c.category);
    EXPECT_EQ(s.gold, c.goldAfter);
    EXPECT_EQ(s.demonGold, c.demonGoldAfter);
    EXPECT_EQ(s.unlocked, c.bought);
    EXPECT_EQ(s.worn, c.worn);
  }
}

TEST(ShopRun, EachCompletedAdvertisementCountsOneViewAndTheThirdUnlocksTheItem) {
  if (!fs::exists(Runner())) GTEST_SKIP() << "the program is not built beside the tests";
  struct Case {
    const char* ads;
    int views;
    bool unlocked;
  };
  // Four rounds of double taps: the second tap of a round finds no advertisement
  // loaded, and the fourth round meets an item already worn.
  const Case cases[] = {{"", 3, true}, {"reward=0", 0, false}, {"fill=0", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--ads ") + c.ads);
    const Stored s = RunShopScript("ShopAdWatch.jsonl", 0, 0, 1003, "AngelCloth", c.ads);
    EXPECT_EQ(s.adViews, c.views);
    EXPECT_EQ(s.unlocked, c.unlocked);
    EXPECT_EQ(s.worn, c.unlocked ? "3" : "1");
    EXPECT_EQ(s.gold, 0) << "nothing is paid for a watched item";
  }
}

}  // namespace
}  // namespace game
