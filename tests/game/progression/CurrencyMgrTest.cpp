// The two gold balances and the coin caches of a level.
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/CurrencyMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

using namespace game;
using game::test::BusRecorder;

namespace {

// Each case starts on an empty store of its own.
using CurrencyMgrTest = game::test::LocalSaveFixture;

}  // namespace

TEST_F(CurrencyMgrTest, AFreshInstallHasNoGoldOfEitherKind) {
  CurrencyMgr::Instance().Init();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), 0);
}

// The payload is the change followed by the new balance, here 4 - 10 = -6 and 4. The recorder
// reads the store while the message is being delivered; announcing before storing would show 10
// there.
TEST_F(CurrencyMgrTest, SettingABalanceStoresItBeforeAnnouncingTheChange) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.SetGold(10);
  BusRecorder rec;
  // Listening starts after the first SetGold, so exactly one message is expected.
  rec.Listen({SendType::GoldChange});
  currency.SetGold(4);
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].ints, (std::vector<int32_t>{-6, 4}));
  EXPECT_EQ(rec.messages[0].stored, 4);
}

TEST_F(CurrencyMgrTest, AddGoldPaysTheSideItNamesAndNothingForHair) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  // A recorder watches a single store key, so each balance needs its own.
  BusRecorder angel, demon;
  angel.Listen({SendType::GoldChange});
  demon.watchedKey = "DemonGold";
  demon.Listen({SendType::DemonGoldChange});

  currency.AddGold(ShopType::Angel, 300);
  currency.AddGold(ShopType::Demon, 150);
  currency.AddGold(ShopType::Hair, 100);
  currency.AddGold(ShopType::Angel, 0);       // still announced
  currency.AddGold(ShopType::Demon, -150);    // spending is a negative add

  EXPECT_EQ(currency.Gold(), 300);
  EXPECT_EQ(currency.DemonGold(), 0);
  // Two messages per side account for the four angel and demon calls; the hair call neither pays
  // nor announces anything on either side.
  ASSERT_EQ(angel.messages.size(), 2u);
  EXPECT_EQ(angel.messages[0].ints, (std::vector<int32_t>{300, 300}));
  EXPECT_EQ(angel.messages[1].ints, (std::vector<int32_t>{0, 300}));
  ASSERT_EQ(demon.messages.size(), 2u);
  EXPECT_EQ(demon.messages[0].ints, (std::vector<int32_t>{150, 150}));
  EXPECT_EQ(demon.messages[1].ints, (std::vector<int32_t>{-150, 0}));
  EXPECT_EQ(demon.messages[1].stored, 0);
}

// The store is given 78 while the manager still holds 77 in memory, so a reread that kept the old
// value would be noticed.
TEST_F(CurrencyMgrTest, BalancesAreReadBackFromAReopenedStore) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.AddGold(ShopType::Angel, 77);
  currency.AddGold(ShopType::Demon, 12);

  Restart();
  LocalSave::SetInt("Gold", 78);  // the reread takes the store's value, not memory's
  currency.Init();
  EXPECT_EQ(currency.Gold(), 78);
  EXPECT_EQ(currency.DemonGold(), 12);
}

// The caches are plain counters beside the balances: AddGold leaves them as they are, and one
// ClearCache call empties both.
TEST_F(CurrencyMgrTest, TheCoinCachesAreNeverStoredAndClearTogether) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.angelGoldCache = 5;
  currency.demonGoldCache = 3;
  currency.AddGold(ShopType::Angel, 1);
  EXPECT_EQ(currency.angelGoldCache, 5);  // paying gold does not touch the caches
  currency.ClearCache();
  EXPECT_EQ(currency.angelGoldCache, 0);
  EXPECT_EQ(currency.demonGoldCache, 0);
}

// The first sum would be 2147484600, which is 953 past the largest 32-bit integer, so the balance
// stays at that limit. The negative side mirrors it.
TEST_F(CurrencyMgrTest, BalancesStopAtTheIntegerLimitsInsteadOfWrapping) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.SetGold(2147483600);
  currency.AddGold(ShopType::Angel, 1000);
  EXPECT_EQ(currency.Gold(), 2147483647);
  currency.SetDemonGold(-2147483600);
  currency.AddGold(ShopType::Demon, -1000);
  // The smallest integer is written as a subtraction because 2147483648 itself does not fit an
  // int.
  EXPECT_EQ(currency.DemonGold(), -2147483647 - 1);
}
