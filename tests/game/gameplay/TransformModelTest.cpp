// The balance and the three body parts: items step them, pools push them
// continuously, an obstacle clears them, and the balance fill reports them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/frame/Send.h"
#include "game/gameplay/PlayerMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Records every balance fill sent on the bus.
// The balance fills the bar is sent, in order.
struct FillRecorder : test::BusRecorder {
  std::vector<float> Fills() const {
    std::vector<float> out;
    // A message whose first payload value is not a float is skipped, so the result can be shorter
    // than the list of messages.
    for (const Message& m : messages)
      if (auto f = m.At<float>(0)) out.push_back(*f);
    return out;
  }
};

class TransformModelTest : public engine::test::SceneFixture {
 protected:
  // Collect reaches the player only over the bus, so InitMsg must have run before a test sends an
  // item. The recorder listens first, so it is in place before the player reacts to anything.
  void SetUp() override {
    SceneFixture::SetUp();
    recorder.Listen({SendType::BalanceValueChange});
    player.InitMsg();
  }
  // The player is one shared instance that outlives the test; without ClearMsg it would go on
  // listening during the next one.
  void TearDown() override {
    player.ClearMsg();
    recorder.StopListening();
    SceneFixture::TearDown();
  }
  static void Collect(ItemType side, ItemParts part, int times = 1) {
    for (int i = 0; i < times; ++i) Send::SendMsg(SendType::TransValueChange, MakePayload(side, part));
  }
  // Each ChangeItem call stands for one fixed step spent in the pool. The quotient is rounded
  // because float division can land just under a whole number, and truncation would then lose a
  // step.
  void StandInPool(bool isAngel, float seconds) {
    const int steps = static_cast<int>(std::lround(seconds / engine::Time::FixedDeltaTime()));
    for (int i = 0; i < steps; ++i) player.ChangeItem(isAngel);
  }
  PlayerMgr& player = PlayerMgr::Instance();
  FillRecorder recorder;
};

TEST_F(TransformModelTest, ItemsStepTheirPartAndTheBalanceUntilThePartIsFull) {
  struct Case {
    const char* name;
    ItemParts part;
    int items;
    float part_value;  // after the items
    float balance;
  };
  const Case cases[] = {
      {"four heads fill the head", ItemParts::Head, 4, 1.0f, 0.4f},
      {"a fifth head changes nothing", ItemParts::Head, 5, 1.0f, 0.4f},
      {"four weapons fill the weapon", ItemParts::Weapon, 4, 1.0f, 0.4f},
      {"nine wings fill the wings exactly", ItemParts::Wings, 9, 1.0f, 0.9f},
      {"a tenth wing changes nothing", ItemParts::Wings, 10, 1.0f, 0.9f},
  };
  for (const Case& c : cases) {
    // The cases share one player, so the values left by the previous case must be wiped before the
    // next count starts.
    player.transformation.balanceValue = player.transformation.headValue = player.transformation.wingsValue =
        player.transformation.weaponValue = 0;
    Collect(ItemType::Angel, c.part, c.items);
    const float value = c.part == ItemParts::Head    ? player.transformation.headValue
                        : c.part == ItemParts::Wings ? player.transformation.wingsValue
                                                     : player.transformation.weaponValue;
    EXPECT_GE(value, c.part_value) << c.name;  // the full part reads as full, however the steps round
    EXPECT_NEAR(value, c.part_value, 1e-6f) << c.name;
    EXPECT_NEAR(player.transformation.balanceValue, c.balance, 1e-5f) << c.name;
  }
}

TEST_F(TransformModelTest, AnItemOnAFullPartLogsThePartAndStillTellsWhetherItPushedFurther) {
  Collect(ItemType::Angel, ItemParts::Head, 4);
  // The capture opens after the part is full, so the logged name can only come from the fifth
  // item.
  engine::LogCapture log;
  Collect(ItemType::Angel, ItemParts::Head);
  EXPECT_TRUE(log.Contains("Head"));
  EXPECT_TRUE(player.transformation.isAngelHead);
}

// A full part still accepts items of the other side: one takes the head from 1.0 to 0.75 and the
// balance from 0.4 to 0.3. Four more give 0.75 - 1.0 = -0.25, and the side flag turns once the
// value has crossed zero.
TEST_F(TransformModelTest, AnItemOfTheOtherSideStepsBackWithoutFlippingTheSide) {
  Collect(ItemType::Angel, ItemParts::Head, 4);
  const float before = player.transformation.balanceValue;
  Collect(ItemType::Demon, ItemParts::Head);
  EXPECT_FLOAT_EQ(player.transformation.headValue, 0.75f);
  EXPECT_NEAR(player.transformation.balanceValue, before - 0.1f, 1e-6f);
  EXPECT_TRUE(player.transformation.isAngelHead);
  Collect(ItemType::Demon, ItemParts::Head, 4);
  EXPECT_FLOAT_EQ(player.transformation.headValue, -0.25f);
  EXPECT_FALSE(player.transformation.isAngelHead);
}

// Filling everything takes 4 + 9 + 4 = 17 items, and 17 float steps of 0.1 need not add up to
// exactly 1.7. The exact comparison relies on the balance being set to the limit itself.
TEST_F(TransformModelTest, EveryPartFullSnapsTheBalanceToItsLimit) {
  struct Case {
    ItemType side;
    float limit;
    float fill;
  };
  for (const Case& c : {Case{ItemType::Angel, 1.7f, 0.0f}, Case{ItemType::Demon, -1.7f, 1.0f}}) {
    player.transformation.balanceValue = player.transformation.headValue = player.transformation.wingsValue =
        player.transformation.weaponValue = 0;
    Collect(c.side, ItemParts::Head, 4);
    Collect(c.side, ItemParts::Wings, 9);
    Collect(c.side, ItemParts::Weapon, 4);
    EXPECT_EQ(player.transformation.balanceValue, c.limit);
    // Calling back() on an empty vector is undefined, so the test must stop here if no fill
    // arrived.
    ASSERT_FALSE(recorder.Fills().empty());
    EXPECT_FLOAT_EQ(recorder.Fills().back(), c.fill);
  }
}

// Two heads bring 1.69 to 1.89. The other fifteen items would carry it on to 3.39 without the
// snap.
TEST_F(TransformModelTest, TheBalanceIsNotClampedButSnapsBackWhenEveryPartIsFull) {
  player.transformation.balanceValue = 1.69f;
  Collect(ItemType::Angel, ItemParts::Head, 2);
  EXPECT_NEAR(player.transformation.balanceValue, 1.89f, 1e-5f);  // pools left it near the limit; items go past it
  Collect(ItemType::Angel, ItemParts::Head, 2);
  Collect(ItemType::Angel, ItemParts::Wings, 9);
  Collect(ItemType::Angel, ItemParts::Weapon, 4);
  EXPECT_EQ(player.transformation.balanceValue, PlayerMgr::MAX_BALANCEVALUE);
}

// A pool moves the balance by 1 per second and each part by its share of the 17 items: 4/17 for
// head and weapon, 9/17 for the wings.
TEST_F(TransformModelTest, ASecondInAPoolMovesTheBalanceAndThePartsThatAreNotFull) {
  StandInPool(false, 1.0f);
  EXPECT_NEAR(player.transformation.balanceValue, -1.0f, 1e-4f);
  EXPECT_NEAR(player.transformation.headValue, -4.0f / 17.0f, 1e-4f);
  EXPECT_NEAR(player.transformation.wingsValue, -9.0f / 17.0f, 1e-4f);
  EXPECT_NEAR(player.transformation.weaponValue, -4.0f / 17.0f, 1e-4f);

  player.transformation.balanceValue = player.transformation.wingsValue = player.transformation.weaponValue = 0;
  player.transformation.headValue = 1.0f;
  StandInPool(false, 0.5f);
  EXPECT_EQ(player.transformation.headValue, 1.0f);  // a full part does not move, even towards the other side
  EXPECT_LT(player.transformation.wingsValue, 0.0f);
}

// After 1.7 seconds the balance is at its limit while the head is only near 0.4 and the wings near
// 0.9, so here the limit ends the push, not full parts.
TEST_F(TransformModelTest, APoolStopsAtTheBalanceLimitAndDoesNothingOnceEveryPartIsFull) {
  StandInPool(true, 3.0f);
  // One step of overshoot is allowed, because the balance arrives in whole steps and is not cut
  // back to the limit.
  EXPECT_LE(player.transformation.balanceValue, PlayerMgr::MAX_BALANCEVALUE + engine::Time::FixedDeltaTime());
  EXPECT_GE(player.transformation.balanceValue, PlayerMgr::MAX_BALANCEVALUE);

  // With the balance far from either limit, only the full parts can hold it still. Clearing the
  // messages leaves just what this second pool sends.
  player.transformation.headValue = player.transformation.wingsValue = player.transformation.weaponValue = -1.0f;
  player.transformation.balanceValue = -0.5f;
  recorder.messages.clear();
  StandInPool(true, 1.0f);
  EXPECT_EQ(player.transformation.balanceValue, -0.5f);
  EXPECT_EQ(player.transformation.headValue, -1.0f);
  EXPECT_TRUE(recorder.Fills().empty());
}

// Five wings and 0.4 seconds of pool leave the balance near -0.9 with all three parts moved, so
// every zero below is the work of ClearState.
TEST_F(TransformModelTest, AnObstacleReturnsEverythingToNeutral) {
  Collect(ItemType::Demon, ItemParts::Wings, 5);
  StandInPool(false, 0.4f);
  player.ClearState();
  EXPECT_EQ(player.transformation.balanceValue, 0.0f);
  EXPECT_EQ(player.transformation.headValue, 0.0f);
  EXPECT_EQ(player.transformation.wingsValue, 0.0f);
  EXPECT_EQ(player.transformation.weaponValue, 0.0f);
  EXPECT_FLOAT_EQ(recorder.Fills().back(), 0.5f);
}

// The fill is (1.7 - balance) / 3.4, so it falls as the angel side gains: a balance of 0.85 gives
// 0.85 / 3.4 = 0.25.
TEST_F(TransformModelTest, TheFillRunsFromZeroForAFullAngelToOneForAFullDemon) {
  struct Case {
    float balance;
    float fill;
  };
  for (const Case& c : {Case{1.7f, 0.0f}, Case{0.0f, 0.5f}, Case{-1.7f, 1.0f}, Case{0.85f, 0.25f}}) {
    player.transformation.balanceValue = c.balance;
    EXPECT_NEAR(player.BalanceFill(), c.fill, 1e-6f) << "balance " << c.balance;
  }
}

}  // namespace
}  // namespace game
