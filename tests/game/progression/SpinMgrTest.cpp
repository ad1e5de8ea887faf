// The spin wheel's slots: the weighted draw (zero weights never drawn, one
// slot, all weights zero, no slots), its replay under one seed, and what each
// kind of slot pays.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/SpinMgr.h"
#include "game/refdata/RefSpin.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

using namespace game;

namespace {

struct Slot {
  int32_t index;
  RewardType type;
  int32_t value;
  int32_t weight;
};

// Replaces the spin table with these slots, in this order, and builds a fresh slot list.
void LoadSlots(std::unique_ptr<SpinMgr>& mgr, const std::vector<Slot>& slots) {
  // The table cache holds pointers to these records. A deque does not move its elements when it
  // grows at the end, and being static keeps them alive after the call, so pointers from earlier
  // loads stay valid too.
  static std::deque<RefSpin> records;
  RefSpin::cacheMap.clear();
  for (const Slot& s : slots) {
    RefSpin& r = records.emplace_back();
    r.Index = s.index;
    r.RewardType = s.type;
    r.Value = s.value;
    r.Probability = s.weight;
    RefSpin::cacheMap.Insert(s.index, &r);
  }
  // A new manager starts with an empty list and a total of 0, so nothing carries over from the
  // previous slots.
  mgr = std::make_unique<SpinMgr>();
  mgr->InitDic();
}

class SpinDraw : public engine::test::SceneFixture {
 protected:
  std::unique_ptr<SpinMgr> mgr;
};

TEST_F(SpinDraw, EachDrawLandsOnTheFirstSlotWhoseRunningWeightReachesIt) {
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    std::vector<int32_t> expected;  // the Index drawn for r = 1, 2, ... totalProbability
  };
  const RewardType A = RewardType::AngelCoin;
  // In the first case the running weights are 2, 2 and 5. Draws 1 and 2 land on slot 10; for draw
  // 3 slot 11 still stands at 2, so the search goes on to slot 12, which takes 3 to 5.
  const Case cases[] = {
      {"a zero weight in the middle is skipped",
       {{10, A, 1, 2}, {11, A, 1, 0}, {12, A, 1, 3}},
       {10, 10, 12, 12, 12}},
      {"a zero weight first is skipped", {{5, A, 1, 0}, {6, A, 1, 1}}, {6}},
      {"one slot takes every draw", {{7, A, 1, 4}}, {7, 7, 7, 7}},
      {"weights 10, 0, 30",
       {{0, A, 1, 10}, {1, A, 1, 0}, {2, A, 1, 30}},
       [] {
         std::vector<int32_t> v(10, 0);
         v.insert(v.end(), 30, 2);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    LoadSlots(mgr, c.slots);
    // Has to stop the test on a mismatch, since the loop below uses the total to index into the
    // expected draws.
    ASSERT_EQ(mgr->totalProbability, static_cast<int32_t>(c.expected.size())) << c.name;
    for (int32_t r = 1; r <= mgr->totalProbability; ++r)
      EXPECT_EQ(mgr->IndexForDraw(r), c.expected[r - 1]) << c.name << ", r = " << r;
  }
}

TEST_F(SpinDraw, WithNoWeightTheLastSlotIsDrawnAndWithNoSlotsZero) {
  LoadSlots(mgr, {{3, RewardType::AngelCoin, 1, 0}, {4, RewardType::DemonCoin, 1, 0}});
  EXPECT_EQ(mgr->totalProbability, 0);
  // With a total of 0 there is nothing to draw from, and the last slot's Index is the fallback.
  // Without slots the result is 0, which then names no slot, so GetSpinInfo gives null.
  EXPECT_EQ(mgr->GetSpinIndex(), 4);
  LoadSlots(mgr, {});
  EXPECT_EQ(mgr->GetSpinIndex(), 0);
  EXPECT_EQ(mgr->GetSpinInfo(0), nullptr);
}

TEST_F(SpinDraw, ANegativeWeightCountsAsZeroAndTakesNoDrawsFromTheOthers) {
  // The running weights are 2, 2 and 4. Adding the -5 as it stands would bring the total to -1 and
  // leave no valid draws.
  LoadSlots(mgr, {{0, RewardType::AngelCoin, 1, 2}, {1, RewardType::AngelCoin, 1, -5}, {2, RewardType::AngelCoin, 1, 2}});
  EXPECT_EQ(mgr->totalProbability, 4);
  const std::vector<int32_t> expected{0, 0, 2, 2};
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(mgr->IndexForDraw(r), expected[r - 1]) << "r = " << r;
}

TEST_F(SpinDraw, TheSameSeedDrawsTheSameSlotsAndAZeroWeightNeverComesUp) {
  LoadSlots(mgr, {{0, RewardType::AngelCoin, 1, 10}, {1, RewardType::DemonCoin, 1, 0}, {2, RewardType::AngelCoin, 1, 30}});
  auto draws = [this] {
    // Seeding inside the lambda starts both runs from the same generator state; seeding once
    // outside would let the second run continue where the first ended.
    engine::Random::Seed(42);
    std::vector<int32_t> out;
    for (int i = 0; i < 400; ++i) out.push_back(mgr->GetSpinIndex());
    return out;
  };
  const std::vector<int32_t> first = draws();
  EXPECT_EQ(draws(), first);
  const std::set<int32_t> seen(first.begin(), first.end());
  EXPECT_EQ(seen, (std::set<int32_t>{0, 2}));
}

TEST_F(SpinDraw, TheSlotListIsBuiltOnceInTableOrder) {
  // The indices are out of numeric order on purpose: 9 stays before 3 in the list, and
  // GetSpinInfo(3) must find the entry at position 1, because it searches by Index and not by
  // position.
  LoadSlots(mgr, {{9, RewardType::AngelCoin, 1, 1}, {3, RewardType::DemonCoin, 1, 2}});
  mgr->Init();  // a second build would double the list and the total
  ASSERT_EQ(mgr->infoList.size(), 2u);
  EXPECT_EQ(mgr->infoList[0].refSpin->Index, 9);
  EXPECT_EQ(mgr->infoList[1].refSpin->Index, 3);
  EXPECT_EQ(mgr->totalProbability, 3);
  EXPECT_EQ(mgr->GetSpinInfo(3), &mgr->infoList[1]);
}

class SpinPay : public test::LocalSaveFixture {};

TEST_F(SpinPay, CoinSlotsPayTheirSideAndTheOtherKindsPayNothing) {
  struct Case {
    RewardType type;
    int32_t gold, demonGold;
  };
  // Only the two sided coin kinds change a balance. GetRewardValue still reports 70 for all four,
  // so a value above zero does not mean that something was paid.
  const Case cases[] = {
      {RewardType::AngelCoin, 70, 0},
      {RewardType::DemonCoin, 0, 70},
      {RewardType::Coin, 0, 0},
      {RewardType::Item, 0, 0},
  };
  CurrencyMgr& currency = CurrencyMgr::Instance();
  for (const Case& c : cases) {
    // Both balances belong to a singleton and would otherwise add up from case to case.
    currency.SetGold(0);
    currency.SetDemonGold(0);
    RefSpin ref;
    ref.RewardType = c.type;
    ref.Value = 70;
    SpinInfo(&ref).GetReward();
    EXPECT_EQ(currency.Gold(), c.gold) << static_cast<int>(c.type);
    EXPECT_EQ(currency.DemonGold(), c.demonGold) << static_cast<int>(c.type);
    EXPECT_EQ(SpinInfo(&ref).GetRewardValue(), 70);
  }
}

}  // namespace
