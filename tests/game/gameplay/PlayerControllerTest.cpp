// The runner on the physics step: the walk and the end of the track, the drag
// steering and its lean, the pool under the character, pauses and the power level.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Pool.h"
#include "game/progression/CurrencyMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Drives the controller on every fixed step, as the start-up object does in Battle.
class StepDriver : public engine::Component {
 public:
  void FixedUpdate() override { PlayerMgr::Instance().FixedUpdate(engine::Time::FixedDeltaTime()); }
};

// The tests run the real frame loop at 60 frames per second, and StepDriver hands each fixed step
// to PlayerMgr. Input goes in as messages on the bus, as Drag does, and results are read from the
// runner's transform and from the run state. PlayerMgr is a singleton that outlives the scene, so
// SetUp initialises it, subscribes it and starts a battle for each test, and TearDown unsubscribes
// it before the scene goes.
class PlayerControllerTest : public test::LocalSaveFixture {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    // Drag distances are in pixels and their effect depends on the screen width, so the pixel
    // counts in these tests hold for this size only.
    engine::Screen::SetSize(1080, 2340);
    runner = engine::GameObject::Create("Player");
    runner->SetTag("Player");
    body = runner->AddComponent<engine::Rigidbody>();
    // There is no floor in this scene, so with gravity on the character would fall away from the
    // pools and coins.
    body->useGravity = false;
    body->freezeRotation = true;
    runner->AddComponent<engine::CapsuleCollider>();
    engine::GameObject::Create("Driver")->AddComponent<StepDriver>();
    player.InitData();
    player.InitMsg();
    player.StartBattle();
    player.run.maxLength = 100;  // no level is loaded here
  }
  void TearDown() override {
    player.ClearMsg();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }
  static void Seconds(float seconds) {
    // Rounded rather than cut off, since a quotient just under a whole number would lose a frame:
    // 0.2 s is 12 frames and 0.15 s is 9.
    const int frames = static_cast<int>(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Get().Tick(FRAME);
  }
  static void Drag(float dx) {
    engine::ui::PointerEventData e;
    e.position = {540, 600};
    e.delta = {dx, 0};
    Send::SendMsg(SendType::PointerDrag, MakePayload(e));
  }
  engine::Vec3 Pos() const { return runner->GetTransform()->Position(); }
  float Yaw() const {
    const float y = runner->GetTransform()->EulerAngles().y;
    // Euler angles come back as 0 to 360, so a lean to the left is folded to a negative angle:
    // 337.5 becomes -22.5.
    return y > 180 ? y - 360 : y;
  }

  PlayerMgr& player = PlayerMgr::Instance();
  engine::GameObject* runner = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(PlayerControllerTest, TheCharacterWalksAtTheWalkSpeedOnceTheSmoothingHasCaughtUp) {
  EXPECT_FALSE(body->isKinematic);
  // The speed is smoothed from rest, so the start is left out of the measured second.
  Seconds(2.0f);
  const float z = Pos().z;
  Seconds(1.0f);
  EXPECT_NEAR(Pos().z - z, player.tuning.walkSpeed, 0.05f);
  EXPECT_NEAR(Pos().x, 0.0f, 1e-5f);
}

TEST_F(PlayerControllerTest, TheRunStopsAtTheEndOfTheTrack) {
  player.run.maxLength = 6;
  float reachedAt = -1;
  // The 240 frames, 4 s, only bound the wait. If the end is never seen, reachedAt stays -1 and the
  // assertion after the loop fails.
  for (int frame = 0; frame < 240 && reachedAt < 0; ++frame) {
    engine::FrameLoop::Get().Tick(FRAME);
    if (player.run.isComplete) reachedAt = Pos().z;
  }
  ASSERT_GE(reachedAt, 6.0f);
  // Seen a step after the move, and a frame may hold two steps.
  EXPECT_LT(reachedAt, 6.0f + 3 * player.tuning.walkSpeed * engine::Time::FixedDeltaTime());
  EXPECT_TRUE(body->isKinematic);
  const float target = player.run.targetPos.z;
  Seconds(1.0f);
  EXPECT_EQ(player.run.targetPos.z, target);  // the walk no longer steps; the end sequence moves the character
}

TEST_F(PlayerControllerTest, ADragSetsTheTargetLaneWithinTheTrack) {
  struct Case {
    float startX;
    float delta;  // pixels on a 1080-wide screen: 9 px move one unit at the default gain
    float targetX;
    float offset;  // moveOffsetX
  };
  // The target is the start plus one unit per 9 px, held within -3 to 3, and the offset is what
  // remains of the move after that limit. From 2.5, 9 px would reach 3.5, so the target is 3 and
  // the offset 0.5; from 3 nothing is left.
  const Case cases[] = {
      {0, 9, 1, 1}, {0, -18, -2, -2}, {0, 90, 3, 3}, {2.5f, 9, 3, 0.5f}, {-2.5f, -9, -3, -0.5f}, {3, 9, 3, 0},
  };
  for (const Case& c : cases) {
    runner->GetTransform()->SetPosition({c.startX, 0, 0});
    // Cleared so that a row cannot pass on the offset of the row before.
    player.run.moveOffsetX = 0;
    Drag(c.delta);
    EXPECT_NEAR(player.run.targetPos.x, c.targetX, 1e-5f) << "from " << c.startX << " by " << c.delta;
    EXPECT_NEAR(player.run.moveOffsetX, c.offset, 1e-5f) << "from " << c.startX << " by " << c.delta;
  }
}

TEST_F(PlayerControllerTest, ATenPixelDragMovesTheCharacterOnTheNextPhysicsStep) {
  Seconds(0.5f);
  const float x = Pos().x;
  Drag(10);
  // At 60 frames per second five frames in six hold a physics step.
  int frames = 0;
  while (engine::FrameLoop::Get().Tick(FRAME), engine::FrameLoop::Get().FixedStepsLastFrame() == 0) ++frames;
  // The loop ticks before it looks, so this counts only the frames that held no step.
  EXPECT_LE(frames, 1);
  EXPECT_GT(Pos().x, x + 0.005f);
}

TEST_F(PlayerControllerTest, TheLeanFollowsTheDragAndComesBackStraight) {
  struct Case {
    float delta;
    float yaw;  // after the 0.2 s lean
    bool left, right;
  };
  // The lean is 45 degrees for 7 px and in proportion below that, so -3.5 px gives -22.5. One
  // pixel still leans a little but is too small to count as a turn to either side.
  const Case cases[] = {{7, 45, false, true}, {-3.5f, -22.5f, true, false}, {1, 45.0f / 7, false, false}};
  for (const Case& c : cases) {
    // The one-pixel row sets neither flag, so a flag left from an earlier row would be read as its
    // own.
    player.run.isLeft = player.run.isRight = false;
    Drag(c.delta);
    EXPECT_EQ(player.run.isLeft, c.left) << c.delta;
    EXPECT_EQ(player.run.isRight, c.right) << c.delta;
    Seconds(0.2f);
    EXPECT_NEAR(Yaw(), c.yaw, 1.0f) << c.delta;
    Seconds(0.15f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.5f) << c.delta;
  }
}

TEST_F(PlayerControllerTest, AFollowingDragKeepsTheLeanInsteadOfTheOldReturnToStraight) {
  // Drags come every 0.15 s, sooner than the 0.2 s lean ends. The third is sent at 0.30 s, so its
  // return would begin at 0.50 s; at 0.60 s, when the yaw is read, it would have pulled the
  // character off 45 degrees had the fourth drag not replaced it.
  for (int drag = 0; drag < 4; ++drag) {
    Drag(7);
    Seconds(0.15f);
  }
  EXPECT_NEAR(Yaw(), 45.0f, 1.0f);
}

TEST_F(PlayerControllerTest, PointerUpEndsTheDragsTurn) {
  Drag(20);
  ASSERT_TRUE(player.run.isRight);
  Send::SendMsg(SendType::PointerDown, MakePayload(engine::ui::PointerEventData{}));
  EXPECT_TRUE(player.run.isClick);
  Send::SendMsg(SendType::PointerUp, MakePayload(engine::ui::PointerEventData{}));
  EXPECT_FALSE(player.run.isClick);
  EXPECT_FALSE(player.run.isRight);
  // Time enough for a full lean, so a turn that outlived the pointer would show here.
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(), 0.0f, 0.5f);
}

TEST_F(PlayerControllerTest, TheSpinWheelPausesTheWalkAndTheSteering) {
  Seconds(0.5f);
  Send::SendMsg(SendType::ShowSpin);
  const engine::Vec3 paused = Pos();
  // Without the pause this drag would set the target to the lane limit of 3, since 50 px is more
  // than five units.
  Drag(50);
  Seconds(1.0f);
  EXPECT_EQ(Pos().z, paused.z);
  EXPECT_EQ(player.run.targetPos.x, 0.0f);
  Send::SendMsg(SendType::SpinOver);
  Seconds(0.5f);
  EXPECT_GT(Pos().z, paused.z);
}

// A demon pool strip along the track, its box a thin layer just below the
// object's origin, placed at local position at under parent (none: a root).
engine::BoxCollider* MakePool(engine::Vec3 at, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create("Pool", parent);
  go->GetTransform()->SetLocalPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({0, -0.1f, 0});
  // The strip is 30 long about its centre, so one placed at z 5 covers z from -10 to 20 and stays
  // under the character for the whole of the short walks here.
  box->SetSize({1.8f, 0.2f, 30});
  go->AddComponent<Pool>()->Type = TargetPlayerType::Demon;
  return box;
}

TEST_F(PlayerControllerTest, APoolUnderTheCharacterActsOnEveryStepUnlessIgnored) {
  MakePool({0, 0, 5});

  struct Case {
    const char* name;
    bool isBonus;
    bool getUp;
    bool moves;
  };
  for (const Case& c : {Case{"normal level", false, false, true}, Case{"bonus level", true, false, false},
                        Case{"getting up", false, true, false}}) {
    // The character walks on from row to row over the same strip; only the balance and the flags
    // start afresh.
    player.transformation.balanceValue = 0;
    player.run.isBonus = c.isBonus;
    if (c.getUp) player.GetUp();
    Seconds(0.5f);
    EXPECT_EQ(player.transformation.balanceValue < -0.4f, c.moves)
        << c.name << ": balance " << player.transformation.balanceValue;
    player.run.isGetUp = false;
  }
}

// The look keeps the pools' boxes between steps: a pool brought under the
// character by any change after it was looked at acts from then on.
TEST_F(PlayerControllerTest, APoolBroughtUnderTheCharacterAfterALookActs) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject* pool, engine::GameObject* parent, engine::BoxCollider* box)> bring;
    bool startsInactive = false;
  };
  // The box starts around x 10, from 9.1 to 10.9, out of reach of the lanes. Each change brings it
  // over x 0 by a different route: moving the pool, its parent or the box centre by -10, or
  // widening the box to 30 so that it spans -5 to 25.
  const Case cases[] = {
      {"its object moved", [](auto* pool, auto*, auto*) { pool->GetTransform()->SetLocalPosition({0, 0, 5}); }},
      {"its parent moved", [](auto*, auto* parent, auto*) { parent->GetTransform()->SetPosition({-10, 0, 0}); }},
      {"its box's centre set", [](auto*, auto*, auto* box) { box->SetCenter({-10, -0.1f, 0}); }},
      {"its box's size set", [](auto*, auto*, auto* box) { box->SetSize({30, 0.2f, 30}); }},
      {"switched on", [](auto* pool, auto*, auto*) { pool->GetTransform()->SetLocalPosition({0, 0, 5}), pool->SetActive(true); },
       true},
  };
  bool first = true;
  for (const Case& c : cases) {
    if (!first) TearDown(), SetUp();  // each case on a fresh scene, the figure neutral
    first = false;
    player.transformation.balanceValue = player.transformation.headValue = 0;
    player.transformation.wingsValue = player.transformation.weaponValue = 0;
    engine::GameObject* parent = engine::GameObject::Create("Pools");
    engine::BoxCollider* box = MakePool({10, 0, 5}, parent->GetTransform());
    engine::GameObject* go = box->GetGameObject();
    // Switched off before the first step, so no look has seen this pool active.
    if (c.startsInactive) go->SetActive(false);
    // These steps make the controller look at the pool where it does not act, so that the change
    // comes after a look and not before the first one.
    Seconds(0.3f);
    EXPECT_EQ(player.transformation.balanceValue, 0.0f) << c.name << ": before";
    c.bring(go, parent, box);
    Seconds(0.5f);
    EXPECT_LT(player.transformation.balanceValue, -0.4f) << c.name;
  }
}

TEST_F(PlayerControllerTest, EveryCoinAlongTheWalkIsTakenAtSixtyFramesPerSecond) {
  constexpr int COINS = 40;
  for (int i = 0; i < COINS; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Coin");
    // The coins stand at z 2 to 21.5, half a unit apart, and here physics itself finds the
    // touches. The exact count at the end catches a coin that is missed as well as one paid twice.
    go->GetTransform()->SetPosition({0, 0.7f, 2 + 0.5f * i});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 0.6f, 0.1f});
    go->AddComponent<Coin>();
  }
  Seconds(9.0f);
  ASSERT_GT(Pos().z, 2 + 0.5f * COINS);
  EXPECT_EQ(CurrencyMgr::Instance().angelGoldCache, COINS);
}

TEST_F(PlayerControllerTest, GettingUpIgnoresPoolsForTheGetUpTimeOnly) {
  player.GetUp();
  // Checked 0.1 s before and 0.1 s after the set time, so the end is pinned down without depending
  // on a single frame.
  Seconds(player.tuning.getupTime - 0.1f);
  EXPECT_TRUE(player.run.isGetUp);
  Seconds(0.2f);
  EXPECT_FALSE(player.run.isGetUp);
}

TEST_F(PlayerControllerTest, ResetPutsTheCharacterBackAtTheStartNeutralAndAtRest) {
  Drag(30);
  Seconds(1.0f);
  // Values that a finished attempt could leave behind, set so that Reset has something to clear.
  player.transformation.balanceValue = player.transformation.headValue = 0.5f;
  player.run.isSpin = true;
  player.Reset();
  EXPECT_EQ(Pos(), player.run.originPlayerPos);
  EXPECT_EQ(player.transformation.balanceValue, 0.0f);
  EXPECT_EQ(player.transformation.headValue, 0.0f);
  EXPECT_FALSE(player.run.isSpin);
  EXPECT_TRUE(body->isKinematic);
  Seconds(0.5f);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);  // no lean left over from before
}

TEST_F(PlayerControllerTest, ARetryStartsFromRestWhateverTheLastAttemptWasDoing) {
  Drag(-27);
  Seconds(0.15f);  // the steering is at full speed towards the left lane
  ASSERT_LT(player.run.velocity.x, -1.0f);
  player.Reset();
  player.StartBattle();
  // Set again after StartBattle, as in SetUp, since there is still no level to give a length.
  player.run.maxLength = 100;
  Seconds(0.1f);
  // A leftover sideways speed of more than one unit per second would carry the character well past
  // this tolerance in 0.1 s.
  EXPECT_NEAR(Pos().x, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, TheLeanAngleRunsAcrossTheRangeAndClamps) {
  struct Case {
    float t, yaw;
  };
  // The angle is 90 * t - 45 with t held within 0 to 1, so 0.5 is straight ahead and -1 and 2 give
  // the two ends.
  for (const Case& c : {Case{0, -45}, Case{0.5f, 0}, Case{1, 45}, Case{-1, -45}, Case{2, 45}})
    EXPECT_FLOAT_EQ(player.GetEulY(c.t), c.yaw) << c.t;
}

TEST_F(PlayerControllerTest, ThePowerLevelIsStoredAnnouncedAndStopsAtTwenty) {
  test::BusRecorder changes({SendType::PowerLevelChange});
  // Five calls more than the limit: they must neither raise the level nor send a message, so 20
  // changes are announced and not 25.
  for (int i = 0; i < 25; ++i) player.AddProgressLevel();
  EXPECT_EQ(player.ProgressLevel(), 20);
  EXPECT_EQ(LocalSave::GetInt("ProgressLevel", 0), 20);
  EXPECT_EQ(changes.Count(SendType::PowerLevelChange), 20);
}

}  // namespace
}  // namespace game
