// What each screen shows on its first visible frame: its values are filled as
// it opens, before its fade-in, so no frame shows the template's numbers or a
// stale level, balance, multiplier or hint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/sdk/NativeBridge.h"
#include "engine/sdk/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/frame/ObjectPool.h"
#include "game/gameplay/LevelMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/GameOverWindow.h"
#include "game/ui/screens/MainWindow.h"
#include "game/ui/screens/ShopWindow.h"
#include "tests/support/WindowSceneFixture.h"

namespace game {
namespace {

// Puts the level, balances and keys into the game's managers, opens a window on that state and
// reads its texts and active flags by child path at once, with no frame run in between. SetUp
// loads the shop data and initialises the managers first, so Prepare always works on managers that
// are ready. The managers are shared by all rows and tests, which is why each case states its
// whole starting state. One test walks a table of windows, the other follows the result screen's
// multiplier.
class FirstFrameTest : public test::WindowSceneFixture {
 protected:
  void SetUp() override {
    test::WindowSceneFixture::SetUp();
    engine::sdk::Services::SetNative(std::make_unique<engine::sdk::LoggingNativeBridge>());
    engine::GameObject::Create("ShopView");
    RefDataMgr::LoadGeneric(RefShop::cacheMap);
    ShopMgr::Instance().InitList();
    CurrencyMgr::Instance().Init();
    LevelRewardMgr::Instance().Init();
    ObjectPool::Instance().Init();
  }
  void TearDown() override {
    // Reverses SetUp: the native bridge was installed after the base fixture was set up, so it
    // goes before the base is torn down.
    engine::sdk::Services::Reset();
    test::WindowSceneFixture::TearDown();
  }
  // The state a case opens its window on.
  static void Prepare(int level, bool bonus, int gold, int demonGold, int keys) {
    // All five values are set each time, because they outlast the window they were set for.
    // Without that, the bonus flag of the main screen's level 10 row would carry over into the
    // battle row on level 3.
    LevelMgr::Instance().SetLevel(level);
    LevelMgr::Instance().isBonus = bonus;
    CurrencyMgr::Instance().SetGold(gold);
    CurrencyMgr::Instance().SetDemonGold(demonGold);
    LevelRewardMgr::Instance().SetKeyCount(keys);
  }
  static std::string TextAt(const engine::Component* win, const char* path) {
    engine::Transform* t = win->GetTransform()->Find(path);
    auto* text = t ? t->GetGameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // Reads the child's own flag and not its parents', so a child switched on under a hidden parent
  // still counts as shown. A missing child gives false, just like a hidden one.
  static bool ShownAt(const engine::Component* win, const char* path) {
    engine::Transform* t = win->GetTransform()->Find(path);
    return t && t->GetGameObject()->ActiveSelf();
  }
};

// One row per window and state: what its first frame shows, read the moment the
// window opens, before any frame has run its fade-in.
struct Row {
  const char* window;
  int level;
  bool bonus;
  int gold, demonGold, keys;
  std::vector<std::pair<const char*, const char*>> texts;  // child path, text
  std::vector<std::pair<const char*, bool>> shown;         // child path, shown
};

TEST_F(FirstFrameTest, EveryWindowShowsItsRealValuesOnItsFirstFrame) {
  // The main screen numbers its levels in groups of five: levels 2 and 3 show a group starting at
  // 1, level 7 one starting at 6, and level 10 ends that same group. The choose tip is expected on
  // levels 3 and 7, but not on levels 1 and 2 nor on a bonus level. Two keys light key_2 and leave
  // key_3 dark. The result screen opens on 8X, and its ad claim shows three times that, 24X.
  const Row rows[] = {
      {"MainWindow", 3, false, 42, 7, 0,
       {{"Root/imgAngelCoinBg/imgCoin/Text", "42"}, {"Root/imgDemonCoinBg/imgCoin/Text", "7"},
        {"Root/Level/LevelRoot/Level1", "1"}, {"Root/Level/LevelRoot/Level5", "5"}},
       {{"Root/txtChooseTip", true}, {"Root/Tip", false}}},
      {"MainWindow", 2, false, 0, 0, 0, {{"Root/Level/LevelRoot/Level1", "1"}}, {{"Root/txtChooseTip", false}}},
      {"MainWindow", 7, false, 5, 6, 0, {{"Root/Level/LevelRoot/Level1", "6"}}, {{"Root/txtChooseTip", true}}},
      {"MainWindow", 10, true, 5, 6, 0, {{"Root/Level/LevelRoot/Level5", "10"}}, {{"Root/txtChooseTip", false}}},
      {"BattleWindow", 3, false, 42, 7, 2,
       {{"Root/txtLevel", "Level 3"}, {"Root/imgAngelCoinBg/imgCoin/Text", "42"},
        {"Root/imgDemonCoinBg/imgCoin/Text", "7"}},
       {{"Root/txtChooseTip", true}, {"Root/key_0/key_2", true}, {"Root/key_0/key_3", false},
        {"xuanzebiao", false}, {"Root/imgDragHint", false}, {"Root/txtHelp", false}, {"Root/txtSpin", false}}},
      {"BattleWindow", 1, false, 0, 0, 0, {{"Root/txtLevel", "Level 1"}},
       {{"Root/txtChooseTip", false}, {"Root/imgDragHint", true}, {"Root/key_0/key_1", false}}},
      {"BattleWindow", 5, true, 0, 0, 0, {{"Root/txtLevel", "Level 5"}},
       {{"Root/txtChooseTip", false}, {"Root/imgDragHint", false}}},
      {"GameOverWindow", 3, false, 42, 7, 0,
       {{"Root/Success/txtLevel", "LEVEL 3"}, {"Root/imgAngelCoinBg/imgCoin/Text", "42"},
        {"Root/imgDemonCoinBg/imgCoin/Text", "7"}, {"Root/Success/btnNext/txtCount", "8X"},
        {"Root/Success/btnNextAd/txtCount", "24X"}},
       {}},
      {"ShopWindow", 3, false, 42, 7, 0, {{"Root/imgCoinBg/imgCoin/Text", "42"}}, {{"Root/txtTip", false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.window) + " on level " + std::to_string(row.level));
    Prepare(row.level, row.bonus, row.gold, row.demonGold, row.keys);
    WindowMgr::Instance().OpenWindow(row.window);
    // Do not add a tick between opening and reading: it would let values that are filled in late
    // pass as first-frame values.
    const engine::Component* win = WindowMgr::Instance().GetWindow(row.window);
    ASSERT_NE(win, nullptr);
    // TextAt returns a std::string, so this compares characters and not pointers. A mismatch does
    // not stop the loop, so one run reports every wrong child of the row.
    for (const auto& [path, text] : row.texts) EXPECT_EQ(TextAt(win, path), text) << path;
    for (const auto& [path, shown] : row.shown) EXPECT_EQ(ShownAt(win, path), shown) << path;
    WindowMgr::Instance().CloseWindow(row.window);
  }
}

TEST_F(FirstFrameTest, TheResultScreensClaimsShowTheLevelsMultiplierAsSoonAsItIsKnown) {
  Prepare(3, false, 0, 0, 0);
  WindowMgr::Instance().OpenWindow("GameOverWindow");
  auto* win = GameOverWindow::Instance();
  ASSERT_NE(win, nullptr);
  // The result view is chosen before the amounts arrive, so the claims have to update on a window
  // that is already open.
  win->ShowResult(true);
  win->SetGoldValue(3, 0, 10, 0);  // the level's multiplier 3, with the arrow at the centre's x8
  // The level's 3 times the arrow's 8 gives 24, and the ad claim triples that to 72.
  EXPECT_EQ(win->txtMul->GetText(), "24X");
  EXPECT_EQ(win->txtADMul->GetText(), "72X");
  // The earned coins take the level's multiplier but not the arrow's: 10 times 3 is 30.
  EXPECT_EQ(win->txtAngelEarn->GetText(), "30");
}

}  // namespace
}  // namespace game
