/*
 * Drives the battle screen from outside and checks what it shows and sends. Input arrives as
 * pointer events, bus messages, values set in the managers and direct calls on the window; results
 * are read from its elements, from a recorder of pointer messages and from the object pool. The
 * fixture sets up camera, UI root and pool on the first Open, and moves time on by ticking the
 * frame loop, so expectations about motion depend on the frames ticked before them. Screen size,
 * level and stored balances are set before Open, because the screen takes them up while opening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/Send.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/TargetPlayerType.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/CoinProxy.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::PointerEventData;

// Records the pointer messages the screen sends, in order.
// The three pointer messages as they are sent, with the positions they carry.
struct PointerRecorder : test::BusRecorder {
  struct Sent {
    SendType type;
    Vec2 position;
  };
  void Listen() { BusRecorder::Listen({SendType::PointerDown, SendType::PointerDrag, SendType::PointerUp}); }
  void Stop() { StopListening(); }
  // Positions are taken from the recorded messages when this is called, so each message has to
  // keep the point it was sent with. A message without pointer data in its first slot is left out
  // and shows up as a wrong count.
  std::vector<Sent> Sends() const {
    std::vector<Sent> out;
    for (const Message& m : messages)
      if (auto data = m.At<PointerEventData>(0)) out.push_back({m.type, data->position});
    return out;
  }
};

// The real window template on a screen of the given size, with a main camera
// looking down +z from (0, 0, -10) and the pool ready.
class BattleWindowTest : public test::LocalSaveFixture {
 protected:
  // Four frames make a second. The frame counts below are worked out from this, so changing it
  // shifts the moment at which each of them looks.
  static constexpr float DT = 0.25f;

  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    engine::ui::EventSystem::Get().Reset();
    // Exactly twice as high as wide, which does not yet count as a tall screen, so tests that set
    // no size run with the normal layout.
    engine::Screen::SetSize(1080, 2160);
  }
  void TearDown() override {
    // The recorder leaves the bus first, so messages sent while the scene is torn down are not
    // recorded.
    recorder.Stop();
    engine::ui::EventSystem::Get().Reset();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }

  BattleWindow* Open() {
    // The surroundings are made once per test, and later calls only open the window again. They
    // have to exist first: the window is created under the root, adjusts the camera and takes its
    // parts from the pool.
    if (!camera) {
      engine::GameObject* go = engine::GameObject::Create("Main Camera");
      go->SetTag("MainCamera");
      go->GetTransform()->SetPosition({0, 0, -10});
      camera = go->AddComponent<engine::Camera>();
      engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
      ObjectPool::Instance().Init();
    }
    WindowMgr::Instance().OpenWindow("BattleWindow");
    Frames(2);  // past the open fade, so OnOpen has run
    return BattleWindow::Instance();
  }
  // The two frames, half a second, let the closing finish before a test touches the screen or
  // opens it again.
  void Close() {
    WindowMgr::Instance().CloseWindow("BattleWindow");
    Frames(2);
  }
  static void Frames(int count, float dt = DT) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(dt);
  }
  // Null counts as hidden in all three forms. Only the object's own flag is read, so a part can be
  // shown in this sense below a hidden parent.
  static bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
  static bool Shown(const engine::Transform* t) { return t && t->GetGameObject()->ActiveSelf(); }
  static bool Shown(const engine::GameObject* go) { return go && go->ActiveSelf(); }
  // The point at the middle of a screen element, in screen pixels.
  static Vec2 ScreenPointOf(engine::Component* c) {
    return c->GetGameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  }

  engine::Camera* camera = nullptr;
  PointerRecorder recorder;
};

TEST_F(BattleWindowTest, TouchesOnTheSteeringAreaAreSentAsTheThreePointerMessagesEvenBeyondTheScreen) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  recorder.Listen();
  auto& events = engine::ui::EventSystem::Get();
  events.PointerDown({540, 700});
  events.PointerMove({600, 700});
  events.PointerMove({1400, 690});  // dragged off the right edge
  events.PointerUp({1400, 690});

  const std::vector<std::pair<SendType, Vec2>> expected = {
      {SendType::PointerDown, {540, 700}},
      {SendType::PointerDrag, {600, 700}},
      {SendType::PointerDrag, {1400, 690}},
      {SendType::PointerUp, {1400, 690}},
  };
  // Asserted, not just expected, because the loop indexes both lists by the expected length.
  ASSERT_EQ(recorder.Sends().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorder.Sends()[i].type, expected[i].first) << i;
    EXPECT_EQ(recorder.Sends()[i].position, expected[i].second) << i;
  }
}

TEST_F(BattleWindowTest, APressOnTheLevelLabelDoesNotSteerAndAClosedScreenSendsNothing) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  recorder.Listen();
  auto& events = engine::ui::EventSystem::Get();
  Vec2 label = ScreenPointOf(win->txtLevel);
  events.PointerDown(label);
  events.PointerUp(label);
  EXPECT_TRUE(recorder.Sends().empty()) << "the label is the tuning panel's button, not the steering area";

  // The recorder keeps listening across the close, and the point is one that steers while the
  // screen is open, so silence here is due to the closing alone.
  Close();
  events.PointerDown({540, 700});
  events.PointerUp({540, 700});
  EXPECT_TRUE(recorder.Sends().empty());
}

TEST_F(BattleWindowTest, TheBalanceFillsOneBarAtATimeFromTheMiddle) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  struct Case {
    float b, angel, demon;
  };
  // 0.5 is neutral. Below it the angel bar shows (0.5 - b) / 0.5, so 0.2 gives 0.6; above it the
  // demon bar shows (b - 0.5) / 0.5, so 0.8 gives 0.6. The last two values lie outside 0 to 1 and
  // would give 1.5 and 2; the bars must stop at 1.
  const Case cases[] = {
      {0.5f, 0, 0}, {0.2f, 0.6f, 0}, {0.0f, 1, 0}, {0.8f, 0, 0.6f}, {1.0f, 0, 1}, {-0.25f, 1, 0}, {1.5f, 0, 1},
  };
  for (const Case& c : cases) {
    Send::SendMsg(SendType::BalanceValueChange, MakePayload(c.b));
    Frames(1);
    EXPECT_NEAR(win->imgFillAngel->FillAmount(), c.angel, 1e-5f) << "b = " << c.b;
    EXPECT_NEAR(win->imgFillDemon->FillAmount(), c.demon, 1e-5f) << "b = " << c.b;
  }
}

TEST_F(BattleWindowTest, TheCoinCountersShowTheBalancesOnOpenAndFollowEveryChange) {
  CurrencyMgr::Instance().SetGold(12);
  CurrencyMgr::Instance().SetDemonGold(7);
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->txtAngelCoin->GetText(), "12");
  EXPECT_EQ(win->txtDemonCoin->GetText(), "7");
  // No frame is ticked between the change and the check, so the counter has to follow within the
  // call itself.
  CurrencyMgr::Instance().SetGold(13);
  EXPECT_EQ(win->txtAngelCoin->GetText(), "13");
  CurrencyMgr::Instance().SetDemonGold(123456);
  EXPECT_EQ(win->txtDemonCoin->GetText(), "123456");
  EXPECT_EQ(win->txtAngelCoin->GetText(), "13");

  // A change made while the screen is closed must be picked up on the next opening. The old
  // pointer is used again because closing hides the window and does not destroy it.
  Close();
  CurrencyMgr::Instance().SetGold(40);
  Open();
  EXPECT_EQ(win->txtAngelCoin->GetText(), "40");
}

TEST_F(BattleWindowTest, OpeningShowsTheLevelAndTheChooseSideHintOnlyPastLevelTwoOnNormalLevels) {
  struct Case {
    int level;
    bool bonus;
    bool hint;
  };
  // Levels 2 and 3 sit on either side of the limit, and level 5 is past it but a bonus level, so
  // the hint stays away.
  const Case cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {5, true, false}, {12, false, true}};
  for (const Case& c : cases) {
    LevelMgr::Instance().SetLevel(c.level);
    LevelMgr::Instance().isBonus = c.bonus;
    BattleWindow* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->txtLevel->GetText(), "Level " + std::to_string(c.level));
    EXPECT_EQ(Shown(win->txtChooseTip), c.hint) << "level " << c.level;
    EXPECT_FALSE(Shown(win->help));
    EXPECT_FALSE(Shown(win->spin));
    Close();
  }
}

TEST_F(BattleWindowTest, OnlyTheFirstGateOfALevelSetsTheBannerAndAHumanGateShowsNeitherFace) {
  struct Case {
    std::vector<TargetPlayerType> gates;
    bool angel, demon;
  };
  const Case cases[] = {
      {{TargetPlayerType::Angel}, true, false},
      {{TargetPlayerType::Demon, TargetPlayerType::Angel}, false, true},
      {{TargetPlayerType::Human, TargetPlayerType::Demon}, false, false},
  };
  // Past level 2, so each opening starts with the choose-side hint, which the first gate then has
  // to remove.
  LevelMgr::Instance().SetLevel(4);
  for (const Case& c : cases) {
    BattleWindow* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(Shown(win->goType)) << "a new level starts without a banner";
    ASSERT_TRUE(Shown(win->txtChooseTip));
    // All gates are sent before anything is checked, so a later gate that changed the banner would
    // be seen. After Human and then Demon, the banner is up with both faces still hidden.
    for (TargetPlayerType side : c.gates) Send::SendMsg(SendType::ChangeLevelType, MakePayload(side));
    EXPECT_TRUE(Shown(win->goType));
    EXPECT_EQ(Shown(win->goAngel), c.angel);
    EXPECT_EQ(Shown(win->goDemon), c.demon);
    EXPECT_FALSE(Shown(win->txtChooseTip));
    Close();
  }
}

TEST_F(BattleWindowTest, TheTapThatStartsAWaitingSpinIsAlsoSentToThePlayer) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  recorder.Listen();
  // The cast gives the payload the type SpinProxy* that the receiver asks for. With no proxy
  // behind it, the test covers the screen's own waiting state, and the press must cope with the
  // null.
  Send::SendMsg(SendType::ShowSpin, MakePayload(static_cast<SpinProxy*>(nullptr)));
  EXPECT_TRUE(win->isSpin);
  EXPECT_TRUE(Shown(win->spin));

  engine::ui::EventSystem::Get().PointerDown({540, 700});
  // One press does two things: it ends the waiting and still goes out as PointerDown, so the
  // player needs no second touch to start moving.
  ASSERT_EQ(recorder.Sends().size(), 1u);
  EXPECT_EQ(recorder.Sends()[0].type, SendType::PointerDown);
  EXPECT_FALSE(win->isSpin);
  EXPECT_FALSE(Shown(win->spin));
}

TEST_F(BattleWindowTest, KeyIconsShowTheHeldCount) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->imgKeyList.size(), 3u);
  // Icon i is shown while i is below the count, so 2 lights icons 0 and 1. A count of 5 is more
  // than there are slots and simply lights all three.
  for (int count : {0, 1, 2, 3, 5}) {
    win->RefreshKey(count);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(win->imgKeyList[i].Get()), i < count) << count << " keys, icon " << i;
  }
}

TEST_F(BattleWindowTest, ACollectedKeyFliesToItsSlotAndShowsOnLanding) {
  // Set before opening, since the screen shows the keys already held when it opens.
  LevelRewardMgr::Instance().SetKeyCount(1);
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Shown(win->imgKeyList[0].Get()));
  // The argument is the new total, not a slot: 2 keys means the flight ends at icon index 1.
  win->AddKey(2, {1, 0, 0});
  EXPECT_FALSE(Shown(win->imgKeyList[1].Get())) << "the slot fills when the key lands";
  // 1.25 seconds, enough for the key to land, after which its flying icon must be back in the
  // pool.
  Frames(5);
  EXPECT_TRUE(Shown(win->imgKeyList[1].Get()));
  EXPECT_FALSE(Shown(win->imgKeyList[2].Get()));
  EXPECT_EQ(ObjectPool::Instance().IdleCount("key(Clone)"), 1);
}

TEST_F(BattleWindowTest, AKeyCountWithoutASlotIsLoggedAndShownWithoutAFlight) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  engine::LogCapture log;
  // Four keys would need icon index 3, but there are only three. The icons are checked without
  // ticking a frame, so in this case they are shown at once.
  win->AddKey(4, {0, 0, 0});
  EXPECT_EQ(log.Count("BattleWindow: no key icon 4; the keys are shown without a flight"), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(win->imgKeyList[i].Get()));
}

TEST_F(BattleWindowTest, TipsAreWhiteWhenTheyPushAPartFurtherOntoItsSideAndRiseAndFade) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  struct Case {
    bool isAngel, isAdd;
    const char* text;
    engine::Color colour;
  };
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // The sign follows isAdd alone. The colour is white where isAngel and isAdd are equal and black
  // where they differ: a demon part losing one is pushed further to its side, so its "-1" is
  // white.
  const Case cases[] = {
      {true, true, "+1", white}, {false, true, "+1", black}, {false, false, "-1", white}, {true, false, "-1", black}};
  for (const Case& c : cases) {
    // Each tip reuses the pooled one of the previous case, faded out: it must start opaque again.
    win->ShowAddTip(c.isAngel, c.isAdd);
    engine::Transform* tip = win->GetTransform()->Find("TxtAddTip(Clone)");
    ASSERT_NE(tip, nullptr);
    auto* text = tip->GetGameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->GetText(), c.text);
    EXPECT_EQ(text->color, c.colour) << c.isAngel << c.isAdd;
    Vec3 start = tip->Position();
    EXPECT_NEAR(glm::distance(start, win->trAddTip->Position()), 0, 1e-3f);
    // The rise is measured in local units, those of the layout, since the canvas scale would
    // change the distance in world units. The start point above is compared in world space because
    // tip and anchor may have different parents.
    float startY = tip->LocalPosition().y;
    Frames(5);
    EXPECT_NEAR(tip->LocalPosition().y - startY, BattleWindow::TIP_RISE, 1e-3f);
    EXPECT_FLOAT_EQ(text->Alpha(), 0);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf()) << "back in the pool";
  }
}

TEST_F(BattleWindowTest, ASingleCoinFliesStraightToItsCounterAndTenBurstOutFirst) {
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  struct Case {
    bool isAngel;
    int count;
    float burst;  // distance from the start after the burst leg
    const char* coin;
    const char* icon;
    engine::ui::Text* counter;
  };
  // A single coin has a burst distance of 0 and so no first leg, while ten coins first move 1 unit
  // outwards. Each side also has its own coin picture, icon and counter.
  const Case cases[] = {{true, 1, 0, "Atlas/UI/jinbi_1", "Atlas/UI/jinbi_tianshi", win->txtAngelCoin},
                        {false, 10, 1, "Atlas/UI/jinbi_2", "Atlas/UI/jinbi_emo", win->txtDemonCoin}};
  for (const Case& c : cases) {
    win->CreateCoinEffect(c.isAngel, {0, 0, 0}, c.count);
    std::vector<CoinProxy*> coins;
    // Icons from the first case may still hang idle below the window, so only active ones belong
    // to this effect.
    for (CoinProxy* proxy : win->GetGameObject()->GetComponentsInChildren<CoinProxy>())
      if (proxy->GetGameObject()->ActiveSelf()) coins.push_back(proxy);
    ASSERT_EQ(static_cast<int>(coins.size()), c.count);
    for (CoinProxy* coin : coins) {
      EXPECT_EQ(coin->imgCoin->Sprite(), c.coin);
      EXPECT_EQ(coin->imgIcon->Sprite(), c.icon);
      // Read before any frame is ticked, while the coin still sits where it was created; later it
      // would have left the start.
      Vec3 start = coin->GetTransform()->Position();
      EXPECT_NEAR(glm::distance(coin->flyPos, start), c.burst, 1e-4f);
    }
    // The flight ends at the counter's parent, the coin picture beside the number, and not at the
    // text itself.
    Vec3 target = c.counter->GetTransform()->Parent()->Position();
    // With 0.25 seconds a frame, 1 unit takes 2 frames. Without a burst no frame is needed, as the
    // coin already stands on its flyPos.
    Frames(c.burst > 0 ? 2 : 0);  // the burst leg: half a second per unit
    for (CoinProxy* coin : coins) EXPECT_NEAR(glm::distance(coin->GetTransform()->Position(), coin->flyPos), 0, 1e-3f);
    Frames(5);  // the flight of a second, and the frame that chains the legs
    for (CoinProxy* coin : coins) {
      EXPECT_NEAR(glm::distance(coin->GetTransform()->Position(), target), 0, 1e-3f);
      EXPECT_FALSE(coin->GetGameObject()->ActiveSelf()) << "back in the pool";
    }
    // Every icon made so far, the first case's one reused, is idle again.
    EXPECT_EQ(ObjectPool::Instance().IdleCount("Coin(Clone)"),
              static_cast<int>(win->GetGameObject()->GetComponentsInChildren<CoinProxy>(true).size()));
  }
}

TEST(CoinProxyBurst, TheBurstPointTurnsAboveTheStartByTheAngleInTheScreenPlane) {
  struct Case {
    float angle;
    Vec3 expected;
  };
  const Vec3 p{10, 20, 5};
  // The point is p plus the radius times (-sin, cos, 0), so the angle turns anticlockwise from
  // straight up. With radius 2, 0 degrees gives (10, 22) and 90 degrees gives (8, 20); z keeps its
  // 5.
  const Case cases[] = {{0, {10, 22, 5}}, {90, {8, 20, 5}}, {180, {10, 18, 5}}, {270, {12, 20, 5}}};
  for (const Case& c : cases) {
    Vec3 got = CoinProxy::BurstPoint(p, 2, c.angle);
    EXPECT_NEAR(glm::distance(got, c.expected), 0, 1e-4f) << c.angle;
  }
  EXPECT_EQ(CoinProxy::BurstPoint(p, 0, 123), p) << "a single coin has no burst";
}

// The flag tall is the expected outcome, written out by hand so that the test does not repeat the
// screen's own rule.
struct TallCase {
  int width, height;
  bool tall;
};

class BattleWindowScreens : public BattleWindowTest, public ::testing::WithParamInterface<TallCase> {};

TEST_P(BattleWindowScreens, OnlyAScreenTallerThanTwiceItsWidthMovesTheRootDownAndWidensTheCamera) {
  const TallCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  // Moving down is a negative anchored y, so the offset is subtracted. On other screens the root
  // stays at 0 and the camera keeps its 60 degrees.
  EXPECT_FLOAT_EQ(win->trRoot->AnchoredPosition().y, c.tall ? -BattleWindow::TALL_ROOT_OFFSET : 0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, c.tall ? BattleWindow::TALL_FIELD_OF_VIEW : 60);
  // The second opening must set the offset and not add to it, or the root would sink further with
  // each level.
  Close();
  Open();
  EXPECT_FLOAT_EQ(win->trRoot->AnchoredPosition().y, c.tall ? -BattleWindow::TALL_ROOT_OFFSET : 0)
      << "reopening does not move it again";
}

// The limit for a width of 1080 is 2160: that height is still normal, and one pixel more is tall.
INSTANTIATE_TEST_SUITE_P(Sizes, BattleWindowScreens,
                         ::testing::Values(TallCase{1080, 2340, true}, TallCase{1080, 2160, false},
                                           TallCase{1080, 2161, true}, TallCase{1080, 1920, false}),
                         [](const ::testing::TestParamInfo<TallCase>& info) {
                           // The names may hold only letters, digits and underscores, so an "x"
                           // joins the two numbers, as in 1080x2340.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

class BattleWindowFlights : public BattleWindowTest, public ::testing::WithParamInterface<Vec2> {};

// The canvas holds more or fewer pixels per unit on screens wider or narrower
// than the layout; a flight still starts where the camera shows the pick-up.
TEST_P(BattleWindowFlights, CoinsAndKeysStartWhereTheCameraShowsThePickUp) {
  // The size must be in place before opening, because canvas scale and tall layout depend on it.
  engine::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  BattleWindow* win = Open();
  ASSERT_NE(win, nullptr);
  const Vec3 pickUp{1.5f, -2, 4};
  // Projected only after Open, because opening on a tall screen widens the field of view.
  // 1080x2340 and 1440x3120 are tall, so a point taken earlier would be off there.
  const Vec3 screen = camera->WorldToScreenPoint(pickUp);
  win->CreateCoinEffect(true, pickUp, 1);
  win->AddKey(1, pickUp);
  // No frame has been ticked since the two calls, so both icons are still at their starting
  // points. Both are looked up as direct children of the window.
  for (const char* name : {"Coin(Clone)", "key(Clone)"}) {
    engine::Transform* icon = win->GetTransform()->Find(name);
    ASSERT_NE(icon, nullptr) << name;
    // Canvases place one world unit on one screen pixel.
    EXPECT_NEAR(icon->Position().x, screen.x, 1.0f) << name;
    EXPECT_NEAR(icon->Position().y, screen.y, 1.0f) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleWindowFlights, ::testing::Values(Vec2{1080, 2340}, Vec2{1440, 3120}, Vec2{720, 1280}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                           // The casts drop the fraction: a float would print as 1080.000000, and
                           // the dot is not allowed in a test name.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game
