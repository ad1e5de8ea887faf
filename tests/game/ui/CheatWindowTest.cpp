// The tuning panel on its real template: it freezes the run, shows the player
// controller's values, writes back exactly the field whose OK is pressed,
// refuses text that is not a finite number, and reads numbers the same way
// under a decimal-comma locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/CheatWindow.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Drives the panel through its own controls: a test puts text into an input, clicks the matching
// OK and then reads the tuning in PlayerMgr and the captured log. SetUp gives that shared tuning
// known values before each test, since the tests write to it. The inputs take their text when the
// window opens, so a test that wants another starting value sets it before calling Open. Time
// moves only when a test calls Frames, directly or through Open.
class CheatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::test::ResetScene();
    engine::ui::EventSystem::Get().Reset();
    engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
    PlayerMgr& player = PlayerMgr::Instance();
    // These values lie inside the ranges the panel accepts, and the refusal test below compares
    // against this walkSpeed of 3, so changing it here means changing it there.
    player.tuning.walkSpeed = 3;
    player.tuning.flySpeed = 1.3f;
    player.tuning.maxEul = 45;
    player.tuning.maxOffsetx = 7;
    player.tuning.transSpeed = 20;
    player.tuning.minMove = 0;
  }
  void TearDown() override {
    engine::ui::EventSystem::Get().Reset();
    engine::test::ResetScene();
  }
  static CheatWindow* Open() {
    WindowMgr::Instance().OpenWindow<CheatWindow>();
    Frames(4);  // past the open animation, so OnOpen has run
    return CheatWindow::Instance();
  }
  static void Frames(int count) {
    // Four of these ticks make one second of game time, which is what Open and the closing test
    // wait for.
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(0.25f);
  }
  // Looks the window up by name in the manager's list, so it needs no pointer to a window that may
  // already be closed.
  static bool IsOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "CheatWindow") != open.end();
  }
};

TEST_F(CheatWindowTest, OpeningFreezesTheRunAndClosingResumesItWhateverTheStateWas) {
  // The state is assigned directly, without SwitchState. The second pass matters most: it goes
  // from Main to None and then to Battle, which shows that closing does not restore the earlier
  // state.
  for (GameState before : {GameState::Battle, GameState::Main}) {
    GameStateMgr::Instance().curState = before;
    CheatWindow* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
    win->btnClose->Click();
    Frames(4);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
  }
}

TEST_F(CheatWindowTest, TheFieldsShowTheCurrentValuesExceptTheFlySpeed) {
  // 3.25 has an exact float value, so the expected text needs no rounding. It must be set before
  // Open, which fills the inputs.
  PlayerMgr::Instance().tuning.walkSpeed = 3.25f;
  CheatWindow* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->inputWalk->GetText(), "3.25");
  EXPECT_EQ(win->inputEul->GetText(), "45");
  EXPECT_EQ(win->inputRange->GetText(), "7");
  EXPECT_EQ(win->inputCtrl->GetText(), "20");
  EXPECT_EQ(win->inputWalkAnim->GetText(), "1.5");
  EXPECT_EQ(win->inputMinMove->GetText(), "0");
  // flySpeed is 1.3 at this point, so an input filled like the others would not be empty.
  EXPECT_EQ(win->inputFly->GetText(), "") << "the fly field keeps what it held";
}

TEST_F(CheatWindowTest, EachOkWritesItsOwnFieldAndNoOther) {
  // Pointers to members let one loop run every input, button and tuning value; target is applied
  // to player.tuning, the other two to the window.
  struct Case {
    engine::ui::InputField* CheatWindow::*input;
    engine::ui::Button* CheatWindow::*ok;
    const char* text;
    float PlayerMgr::Tuning::*target;
    float expected;
  };
  const Case cases[] = {
      {&CheatWindow::inputWalk, &CheatWindow::btnWalk, "3.5", &PlayerMgr::Tuning::walkSpeed, 3.5f},
      {&CheatWindow::inputFly, &CheatWindow::btnFly, "2", &PlayerMgr::Tuning::flySpeed, 2.0f},
      {&CheatWindow::inputEul, &CheatWindow::btnEul, "30", &PlayerMgr::Tuning::maxEul, 30.0f},
      {&CheatWindow::inputRange, &CheatWindow::btnRange, "12.25", &PlayerMgr::Tuning::maxOffsetx, 12.25f},
      {&CheatWindow::inputCtrl, &CheatWindow::btnCtrl, "40", &PlayerMgr::Tuning::transSpeed, 40.0f},
      {&CheatWindow::inputMinMove, &CheatWindow::btnMinMove, "0.5", &PlayerMgr::Tuning::minMove, 0.5f},
  };
  CheatWindow* win = Open();
  ASSERT_NE(win, nullptr);
  PlayerMgr& player = PlayerMgr::Instance();
  for (const Case& c : cases) {
    // Taken afresh on each pass, because earlier passes leave their values behind: by the second
    // pass walkSpeed is 3.5, not 3. Its indexes match those of cases.
    std::vector<float> before;
    for (const Case& other : cases) before.push_back(player.tuning.*other.target);
    // Every field is edited; only the pressed one may count.
    for (const Case& other : cases) (win->*other.input)->SetText("9");
    (win->*c.input)->SetText(c.text);
    (win->*c.ok)->Click();
    EXPECT_FLOAT_EQ(player.tuning.*c.target, c.expected) << c.text;
    // The 9 typed into the other inputs is within every field's range, so a stray write would be
    // accepted and show up here as 9. No snapshot value is 9, which keeps the two apart.
    for (size_t i = 0; i < std::size(cases); ++i)
      if (cases[i].target != c.target) EXPECT_FLOAT_EQ(player.tuning.*cases[i].target, before[i]) << c.text;
  }
  // Pressing OK leaves the panel open, so several values can be tuned in one visit.
  EXPECT_TRUE(IsOpen());
}

TEST_F(CheatWindowTest, TextThatIsNotAFiniteNumberChangesNothingAndSaysSo) {
  CheatWindow* win = Open();
  ASSERT_NE(win, nullptr);
  // The whole text has to be a number: "1.5x" is refused despite its valid start, and " 2" for its
  // leading space. "1e999" and "-1e999" are well formed but too large for a float, so they count
  // as not finite.
  for (const char* text : {"", "abc", "3,5", "1e999", "-1e999", "nan", "inf", "-", ".", "1.5x", " 2"}) {
    // A new capture for each text, so a warning from an earlier pass cannot satisfy the check
    // below.
    engine::LogCapture log;
    win->inputWalk->SetText(text);
    win->btnWalk->Click();
    EXPECT_FLOAT_EQ(PlayerMgr::Instance().tuning.walkSpeed, 3.0f) << '"' << text << '"';
    // The warning is needed besides the value check: "3,5" read only as far as the comma would
    // give 3, which is what walkSpeed already holds.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             std::string("CheatWindow: Root/InputWalk is not a number: \"") + text + "\""))
        << '"' << text << '"';
  }
  EXPECT_TRUE(IsOpen());
  // A refused entry does not resume the run; the state stays None while the panel is open.
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
}

TEST_F(CheatWindowTest, ANumberOutsideItsFieldsRangeChangesNothingAndSaysSo) {
  struct Case {
    engine::ui::InputField* CheatWindow::*input;
    engine::ui::Button* CheatWindow::*ok;
    const char* text;
    float PlayerMgr::Tuning::*target;
    const char* warning;
  };
  // Each text here is a valid number, so only the range can refuse it. Walk is tried on both sides
  // of 0.5 to 10, with 100 and 0. The warning quotes the text as typed, so 1e6 appears as "1e6"
  // and not as 1000000.
  const Case cases[] = {
      {&CheatWindow::inputWalk, &CheatWindow::btnWalk, "100", &PlayerMgr::Tuning::walkSpeed,
       "CheatWindow: Root/InputWalk takes 0.5 to 10: \"100\""},
      {&CheatWindow::inputWalk, &CheatWindow::btnWalk, "0", &PlayerMgr::Tuning::walkSpeed,
       "CheatWindow: Root/InputWalk takes 0.5 to 10: \"0\""},
      {&CheatWindow::inputFly, &CheatWindow::btnFly, "-1", &PlayerMgr::Tuning::flySpeed,
       "CheatWindow: Root/InputFly takes 0.1 to 10: \"-1\""},
      {&CheatWindow::inputEul, &CheatWindow::btnEul, "90", &PlayerMgr::Tuning::maxEul,
       "CheatWindow: Root/InputRotate takes 0 to 80: \"90\""},
      {&CheatWindow::inputRange, &CheatWindow::btnRange, "0", &PlayerMgr::Tuning::maxOffsetx,
       "CheatWindow: Root/InputRange takes 1 to 100: \"0\""},
      {&CheatWindow::inputCtrl, &CheatWindow::btnCtrl, "-4", &PlayerMgr::Tuning::transSpeed,
       "CheatWindow: Root/InputCtrl takes 1 to 100: \"-4\""},
      {&CheatWindow::inputMinMove, &CheatWindow::btnMinMove, "1e6", &PlayerMgr::Tuning::minMove,
       "CheatWindow: Root/InputMinMove takes 0 to 50: \"1e6\""},
  };
  CheatWindow* win = Open();
  ASSERT_NE(win, nullptr);
  PlayerMgr& player = PlayerMgr::Instance();
  for (const Case& c : cases) {
    engine::LogCapture log;
    // Read on each pass, yet it should stay at the SetUp value throughout, since no case may write
    // anything.
    const float before = player.tuning.*c.target;
    (win->*c.input)->SetText(c.text);
    (win->*c.ok)->Click();
    EXPECT_FLOAT_EQ(player.tuning.*c.target, before) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
  }
  EXPECT_TRUE(IsOpen());
}

TEST_F(CheatWindowTest, NumbersReadAndShowWithAPointUnderADecimalCommaLocale) {
  ::test::DecimalCommaLocale comma;
  // Under a locale with a decimal point the checks below would pass without proving anything, so
  // the test is skipped instead.
  if (!comma.Found()) GTEST_SKIP() << "no C locale with a decimal comma on this machine";
  // The value needs a fraction, because a whole number such as 45 is written without a separator
  // and would look the same in either locale.
  PlayerMgr::Instance().tuning.maxEul = 22.5f;
  CheatWindow* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->inputEul->GetText(), "22.5");
  win->inputWalk->SetText("4.75");
  win->btnWalk->Click();
  EXPECT_FLOAT_EQ(PlayerMgr::Instance().tuning.walkSpeed, 4.75f);
  // Three outcomes can be told apart here: refusal keeps 4.75, reading up to the comma would give
  // 5, and following the locale would give 5.25.
  win->inputWalk->SetText("5,25");
  win->btnWalk->Click();
  EXPECT_FLOAT_EQ(PlayerMgr::Instance().tuning.walkSpeed, 4.75f) << "a comma is not the decimal point here";
}

}  // namespace
}  // namespace game
