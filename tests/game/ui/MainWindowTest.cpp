/*
 * Opens the main screen through WindowMgr, as the game does, and checks what it shows and where
 * its buttons lead. LevelMgr and CurrencyMgr hold the state it displays, so tests set a level or a
 * balance first and then open the window. Frames must run after opening and closing, because both
 * take time to finish. The rating question is covered too, through its stored flag and a logging
 * bridge that records calls to the phone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/sdk/NativeBridge.h"
#include "engine/sdk/Services.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/MainWindow.h"
#include "game/ui/screens/RateWindow.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScreensRecorder.h"

namespace game {
namespace {

// The real main screen and rating templates in a fresh scene and store.
class MainWindowTest : public test::LocalSaveFixture {
 protected:
  // The store is set up first, since CurrencyMgr reads its balances from it. The scene is emptied
  // before the UI root is created, as windows need that root to open under.
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    engine::ui::EventSystem::Get().Reset();
    auto bridge = std::make_unique<engine::sdk::LoggingNativeBridge>();
    // Services takes ownership of the bridge in the next step. The plain pointer stays usable
    // until TearDown resets the services.
    native = bridge.get();
    engine::sdk::Services::SetNative(std::move(bridge));
    engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
    CurrencyMgr::Instance().Init();
  }
  // Undoes SetUp in reverse, so that no window, handler or bridge is left for the next test.
  void TearDown() override {
    engine::sdk::Services::Reset();
    engine::ui::EventSystem::Get().Reset();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }

  // The level and the bonus flag go in before the window opens, because it fills its row of levels
  // from them at that time.
  MainWindow* OpenOn(int level, bool bonus = false) {
    LevelMgr::Instance().SetLevel(level);
    LevelMgr::Instance().isBonus = bonus;
    WindowMgr::Instance().OpenWindow<MainWindow>();
    Frames(4);  // past the open fade, so OnOpen has run
    return MainWindow::Instance();
  }
  void CloseMain() {
    WindowMgr::Instance().CloseWindow<MainWindow>();
    Frames(4);
  }
  // Each tick is a quarter of a second, so the usual four frames make one second, enough for a
  // fade.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(0.25f);
  }
  static bool IsOpen(std::string_view name) {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), name) != open.end();
  }
  // Joins the row's labels with single spaces, such as "6 7 8 9 10", so one comparison covers the
  // numbers and their order.
  static std::string Numbers(const MainWindow* win) {
    std::string out;
    for (const auto* t : win->txtLevelList) out += (out.empty() ? "" : " ") + t->GetText();
    return out;
  }
  // Counts the marks in the passed colour. Each mark must have one of the two known colours, so a
  // third one fails instead of being counted as open.
  static int PassedMarks(const MainWindow* win) {
    const engine::Color passed = ToolMgr::HexToColor("BC5DFF");
    const engine::Color open = ToolMgr::HexToColor("FFFFFF");
    int count = 0;
    for (const auto* img : win->imgLevelList) {
      EXPECT_TRUE(img->color == passed || img->color == open);
      count += img->color == passed;
    }
    return count;
  }

  engine::sdk::LoggingNativeBridge* native = nullptr;
};

// The row shows the block of five that contains the level. Level 7 is in the block from 6 to 10
// with one level passed; level 10 is still in that block with four passed, and level 11 begins the
// next with none. The hint is absent on levels 1 and 2 and on bonus levels.
TEST_F(MainWindowTest, TheRowShowsTheBlockOfFiveWithItsPassedLevelsAndTheHintOnlyWhereASideIsChosen) {
  struct Case {
    int level;
    bool bonus;
    const char* numbers;
    int passed;
    bool hint;
  };
  const Case cases[] = {
      {1, false, "1 2 3 4 5", 0, false},  {2, false, "1 2 3 4 5", 1, false}, {3, false, "1 2 3 4 5", 2, true},
      {5, true, "1 2 3 4 5", 4, false},   {7, false, "6 7 8 9 10", 1, true}, {10, true, "6 7 8 9 10", 4, false},
      {11, false, "11 12 13 14 15", 0, true},
  };
  LocalSave::SetBool("Rate", true);  // keep the rating question out of this
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MainWindow* win = OpenOn(c.level, c.bonus);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->txtLevelList.size(), 5u);
    ASSERT_EQ(win->imgLevelList.size(), 5u);
    EXPECT_EQ(Numbers(win), c.numbers);
    EXPECT_EQ(PassedMarks(win), c.passed);
    // The count alone would accept marks in the wrong places; this requires the passed ones to be
    // the first in the row.
    for (std::size_t i = 0; i < win->imgLevelList.size(); ++i)
      EXPECT_EQ(win->imgLevelList[i]->color == ToolMgr::HexToColor("BC5DFF"), static_cast<int>(i) < c.passed) << i;
    EXPECT_EQ(win->txtChooseTip->GetGameObject()->ActiveSelf(), c.hint);
    ASSERT_NE(win->trCurrent, nullptr);
    // Indexes start at zero, so the number of passed levels is also the index of the current one:
    // with one passed, level 7 is at index 1.
    EXPECT_EQ(win->trCurrent->AnchoredPosition(),
              win->imgLevelList[c.passed]->GetComponent<engine::ui::RectTransform>()->AnchoredPosition())
        << "the ring is on the current level";
    CloseMain();
  }
}

TEST_F(MainWindowTest, AFreshInstallShowsNoCoinsAndTheCountersFollowEveryChangeWhileOpen) {
  MainWindow* win = OpenOn(1);
  EXPECT_EQ(win->txtAngelCoin->GetText(), "0");
  EXPECT_EQ(win->txtDemonCoin->GetText(), "0");
  EXPECT_FALSE(win->goTip->ActiveSelf());
  for (auto* button : {win->btnStart, win->btnShop, win->btnAngelAd, win->btnDemonAd})
    EXPECT_TRUE(button && button->IsInteractable());

  // Three changes while the window is open, one of them a spend: 300 - 120 leaves 180 for the
  // angel side, and the demon side shows its own 45.
  CurrencyMgr::Instance().AddGold(ShopType::Angel, 300);
  CurrencyMgr::Instance().AddGold(ShopType::Demon, 45);
  CurrencyMgr::Instance().AddGold(ShopType::Angel, -120);
  EXPECT_EQ(win->txtAngelCoin->GetText(), "180");
  EXPECT_EQ(win->txtDemonCoin->GetText(), "45");

  CloseMain();
  // A closed window must have removed its handlers, or later coin changes would still reach it and
  // reopening would register them twice.
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::DemonGoldChange), 0);
  CurrencyMgr::Instance().SetDemonGold(9);
  win = OpenOn(1);
  EXPECT_EQ(win->txtDemonCoin->GetText(), "9") << "what changed while closed is read on opening";
}

TEST_F(MainWindowTest, StartBeginsTheRunAndTheShopButtonSwapsTheMainScreenForTheShop) {
  std::vector<GameState> opened;
  // The recorder replaces the real screens, so Start is checked by the state it asks for and no
  // battle is loaded.
  GameStateMgr::Instance().SetScreens(test::ScreensRecorder::Opened(&opened));
  MainWindow* win = OpenOn(1);

  win->btnStart->Click();
  EXPECT_EQ(opened, std::vector<GameState>{GameState::Battle});
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
  // The recorder writes into a local vector, so it is taken out before that vector goes away.
  GameStateMgr::Instance().SetScreens(nullptr);

  win->btnShop->Click();
  Frames(4);
  EXPECT_TRUE(IsOpen("ShopWindow"));
  EXPECT_FALSE(IsOpen("MainWindow"));
}

// The rating question: asked once in the game's life, on level 3 only.
TEST_F(MainWindowTest, TheRatingQuestionOpensOnceOnLevelThreeAndNeverOnAnotherLevel) {
  struct Visit {
    int level;
    bool asked;
  };
  // Level 4 comes before level 3 to show that passing the level number is not enough. The later
  // visits to level 3 come after the question was asked and must not bring it back.
  const Visit visits[] = {{1, false}, {2, false}, {4, false}, {3, true}, {3, false}, {4, false}, {3, false}};
  bool asked = false;
  for (const Visit& v : visits) {
    SCOPED_TRACE("level " + std::to_string(v.level));
    OpenOn(v.level);
    // Stays true from the first question on, just as the stored flag must.
    asked = asked || v.asked;
    EXPECT_EQ(IsOpen("RateWindow"), v.asked);
    EXPECT_EQ(LocalSave::GetBool("Rate", false), asked);
    // Answering no closes the question like any answer, but must not call the phone, as the count
    // at the end confirms.
    if (v.asked) RateWindow::Instance()->btnNo->Click();
    Frames(4);
    EXPECT_FALSE(IsOpen("RateWindow"));
    CloseMain();
  }
  EXPECT_EQ(native->CallCount(), 0) << "no answered no reaches the phone";
}

TEST_F(MainWindowTest, AQuestionLeftOpenWhenTheGameStopsIsNotAskedAgain) {
  OpenOn(3);
  ASSERT_TRUE(IsOpen("RateWindow"));
  EXPECT_TRUE(LocalSave::GetBool("Rate", false)) << "marked before it opened";
  // Repeats the check after a restart with the question unanswered, so the flag has to come from
  // the store and not from memory.
  Restart();
  EXPECT_TRUE(LocalSave::GetBool("Rate", false));
}

TEST_F(MainWindowTest, YesHandsOverToThePhonesRatingDialogueAndClosesTheQuestion) {
  OpenOn(3);
  ASSERT_TRUE(IsOpen("RateWindow"));
  RateWindow* rate = RateWindow::Instance();
  rate->btnYes->Click();
  EXPECT_EQ(native->CallCount(), 1);
  // Compares only the part after the last dot, which is the method's name without what precedes it
  // in the logged call.
  EXPECT_EQ(native->LastCall().substr(native->LastCall().rfind('.') + 1), "ShowRate");
  Frames(4);
  EXPECT_FALSE(IsOpen("RateWindow"));

  // Closed, it listens no more: a stray click is not a second answer.
  rate->btnYes->Click();
  EXPECT_EQ(native->CallCount(), 1);
}

}  // namespace
}  // namespace game
