/*
 * Drives the shop catalogue from a small table held in the test, through real store, currency and
 * message bus code. The fixture loads the table, then starts the currencies and the catalogue;
 * tests fetch an entry by category and position, try to unlock it, and compare its state, the
 * balances, the stored keys and the messages. Ownership is stored per ItemId, while the worn item
 * is stored per category as its Desc. Managers and table caches are shared by all tests, so the
 * fixture reloads them and tests that call Init also call Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

using namespace game;

namespace {

// Three categories in table order: angel clothes (free, gold, ad, task), hair
// (free, gold paid in demon gold, a free one that is not first) and demon shoes
// (free, an unlock kind the game does not know, gold).
constexpr const char* SHOP_TABLE =
    "shop items\n"
    "ItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n"
    "1\tNone\t0\t1\tAngel\tCloth\ta1\n"
    "2\tGold\t500\t2\tAngel\tCloth\ta2\n"
    "3\tAd\t3\t3\tAngel\tCloth\ta3\n"
    "4\tTask\t7\t4\tAngel\tCloth\ta4\n"
    "10\tNone\t0\t1\tHair\tHair\th1\n"
    "11\tGold\t300\t2\tHair\tHair\th2\n"
    "12\tNone\t0\t3\tHair\tHair\th3\n"
    "20\tNone\t0\t1\tDemon\tShoe\td1\n"
    "22\t9\t0\t9\tDemon\tShoe\td9\n"
    "21\tGold\t100\t2\tDemon\tShoe\td2\n";

// Every message of the shop and the currencies, in order, as text.
struct ShopBus : test::BusRecorder {
  ShopBus()
      : BusRecorder({SendType::UnLockItemSuccess, SendType::UseItemChange, SendType::SkinChange, SendType::GoldChange,
                     SendType::DemonGoldChange}) {}
  // The text holds only the payload, not the message type, so a message without payload becomes an
  // empty string and tests tell messages apart by content and position.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(m.Text());
    return out;
  }
};

class ShopTest : public game::test::LocalSaveFixture {
 protected:
  // The table caches are static and would otherwise keep rows from an earlier test. They must be
  // filled before Start, because InitList builds the catalogue from them.
  void SetUp() override {
    LocalSaveFixture::SetUp();
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
    engine::LogCapture quiet;
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", SHOP_TABLE, 2, 3));
    Start();
  }
  // What a start of the game does for the shop: balances, then the catalogue.
  void Start() {
    // Restart only reopens the store, so a test calls Start afterwards to make both managers read
    // it again.
    CurrencyMgr::Instance().Init();
    ShopMgr::Instance().InitList();
  }
  // The manager holds the balances in memory, so writing the store is not enough; Init makes it
  // take the new values.
  void SetGold(int angel, int demon) {
    LocalSave::SetInt("Gold", angel);
    LocalSave::SetInt("DemonGold", demon);
    CurrencyMgr::Instance().Init();
  }
  // The entry the shop screen and the rewards use.
  static ShopItemInfo* Shown(ShopType type, ShopItemType kind, std::size_t i) {
    // The index is the position within the category in table order, not the ItemId. Both lookups
    // are dereferenced unchecked, so the category must exist in the table and the index must lie
    // within it.
    return (*ShopMgr::Instance().itemInfoDic.Find(type)->Find(kind))[i];
  }
  // The state a shop tile shows: it refreshes its item first.
  static ShopItemState StateOf(ShopType type, ShopItemType kind, std::size_t i) {
    // itemState is a held value that can be out of date after another item was put on, hence the
    // refresh before reading it.
    Shown(type, kind, i)->Refresh();
    return Shown(type, kind, i)->itemState;
  }
};

TEST_F(ShopTest, AFreshInstallWearsTheFirstItemOfEveryCategoryAndLocksTheRest) {
  // The stored value is the Desc of the worn item, not its ItemId: the first hair item has ItemId
  // 10 but is stored as "1".
  for (const char* category : {"AngelCloth", "HairHair", "DemonShoe"})
    EXPECT_EQ(LocalSave::GetString(category, "none"), "1") << category;
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId("AngelShoe"), "0") << "a category the table lacks keeps the default look";

  struct Expect {
    ShopType type;
    ShopItemType kind;
    std::vector<ShopItemState> states;
  };
  using S = ShopItemState;
  // Only the first item of a category is given away at the start. The third hair item costs
  // nothing either, yet it stays locked until someone unlocks it.
  const Expect expected[] = {
      {ShopType::Angel, ShopItemType::Cloth, {S::InUse, S::Lock, S::Lock, S::Lock}},
      {ShopType::Hair, ShopItemType::Hair, {S::InUse, S::Lock, S::Lock}},
      {ShopType::Demon, ShopItemType::Shoe, {S::InUse, S::Lock, S::Lock}},
  };
  for (const Expect& e : expected) {
    ASSERT_EQ(ShopMgr::Instance().itemInfoDic.Find(e.type)->Find(e.kind)->size(), e.states.size());
    for (std::size_t i = 0; i < e.states.size(); ++i) EXPECT_EQ(StateOf(e.type, e.kind, i), e.states[i]) << EnumName(e.type) << i;
  }
}

// Unlocking also puts the item on, so the store holds "2" before the restart, and 1000 - 500
// leaves 500 gold.
TEST_F(ShopTest, ARestartKeepsTheWornItemAndWhatWasUnlocked) {
  SetGold(1000, 0);
  ASSERT_EQ(Shown(ShopType::Angel, ShopItemType::Cloth, 1)->TryUnLockItem(), UnLockItemResult::Success);
  ASSERT_EQ(LocalSave::GetString("AngelCloth", ""), "2");

  Restart();
  Start();
  EXPECT_EQ(LocalSave::GetString("AngelCloth", ""), "2");
  EXPECT_EQ(StateOf(ShopType::Angel, ShopItemType::Cloth, 0), ShopItemState::CanUse) << "the free item stays owned";
  EXPECT_EQ(StateOf(ShopType::Angel, ShopItemType::Cloth, 1), ShopItemState::InUse);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500) << "the price stays paid";
}

// A stored choice counts only if the item is owned as well. Item 3 has no unlock entry, so the
// catalogue falls back to the first item and writes that choice to the store.
TEST_F(ShopTest, AStoredChoiceOfAnItemNotOwnedPutsTheFirstItemOnAgain) {
  LocalSave::SetString("AngelCloth", "3");  // never unlocked: a tampered or stale store
  Start();
  EXPECT_EQ(LocalSave::GetString("AngelCloth", ""), "1");
  EXPECT_EQ(StateOf(ShopType::Angel, ShopItemType::Cloth, 0), ShopItemState::InUse);
}

// Each route, from a fresh catalogue with the given balances.
TEST_F(ShopTest, EachUnlockRouteSucceedsOnlyWhenItsConditionHoldsAndTakesOnlyAGoldPrice) {
  struct Case {
    const char* what;
    ShopType type;
    ShopItemType kind;
    std::size_t index;
    int angel, demon;
    UnLockItemResult result;
    int angelAfter, demonAfter;
  };
  using R = UnLockItemResult;
  // Hair is priced in demon gold, which is why 5000 angel gold does not help with 299 demon gold.
  // The demon shoe at index 2 is ItemId 21 with a price of 100, so 150 leaves 50.
  const Case cases[] = {
      {"angel gold one short", ShopType::Angel, ShopItemType::Cloth, 1, 499, 5000, R::Fail, 499, 5000},
      {"angel gold exactly", ShopType::Angel, ShopItemType::Cloth, 1, 500, 0, R::Success, 0, 0},
      {"angel gold more", ShopType::Angel, ShopItemType::Cloth, 1, 800, 7, R::Success, 300, 7},
      {"hair with angel gold only", ShopType::Hair, ShopItemType::Hair, 1, 5000, 299, R::Fail, 5000, 299},
      {"hair paid in demon gold", ShopType::Hair, ShopItemType::Hair, 1, 5000, 300, R::Success, 5000, 0},
      {"demon gold", ShopType::Demon, ShopItemType::Shoe, 2, 0, 150, R::Success, 0, 50},
      {"free item not first", ShopType::Hair, ShopItemType::Hair, 2, 0, 0, R::Success, 0, 0},
      {"already worn", ShopType::Angel, ShopItemType::Cloth, 0, 10, 10, R::Unlocked, 10, 10},
      {"task of a task list never started", ShopType::Angel, ShopItemType::Cloth, 3, 10, 10, R::Fail, 10, 10},
      {"unknown unlock kind", ShopType::Demon, ShopItemType::Shoe, 1, 10, 10, R::Fail, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: wiping the store removes what the previous case unlocked, the balances
    // are then written to the empty store, and InitList rebuilds the catalogue from it.
    LocalSave::DeleteAll();
    SetGold(c.angel, c.demon);
    ShopMgr::Instance().InitList();
    ShopItemInfo* info = Shown(c.type, c.kind, c.index);
    engine::LogCapture log;
    EXPECT_EQ(info->TryUnLockItem(), c.result);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.angelAfter);
    EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), c.demonAfter);
    const bool worn = ShopMgr::Instance().GetPlayerSkinId(info->CategoryName()) == info->refShop.Desc;
    // Success and Unlocked both end with the item worn. The Unlocked case here tries the item that
    // is already on.
    EXPECT_EQ(worn, c.result != R::Fail);
    EXPECT_EQ(info->itemState == ShopItemState::Lock, c.result == R::Fail);
    if (c.type == ShopType::Demon && c.index == 1) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not define type:9"));
    }
    // Index 3 occurs only in the task case, and the 7 in the log is the task number from that
    // row's Param.
    if (c.index == 3) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "taskinfo is null:7"));
    }
  }
}

TEST_F(ShopTest, AGoldUnlockAnnouncesTheUnlockTheWornItemAndTheSkinBeforeThePayment) {
  SetGold(500, 0);
  ShopBus bus;
  ASSERT_EQ(Shown(ShopType::Angel, ShopItemType::Cloth, 1)->TryUnLockItem(), UnLockItemResult::Success);
  // The lines are the unlock, the worn item change without payload, the skin with its category and
  // Desc, and last the gold change of -500 with 0 left. A listener to the first three therefore
  // runs before the price is taken.
  const std::vector<std::string> expected{" state1", "", " Angel Cloth \"2\"", " -500 0"};
  EXPECT_EQ(bus.Lines(), expected);
}

// Param is the number of ads needed, 3 for this item. The first two tries only raise the stored
// count, the third reaches it and unlocks, and a fourth returns early without counting.
TEST_F(ShopTest, AnAdItemCountsOneWatchedAdPerTryAndUnlocksOnTheLast) {
  ShopItemInfo* info = Shown(ShopType::Angel, ShopItemType::Cloth, 2);
  EXPECT_EQ(info->TryUnLockItem(), UnLockItemResult::Fail);
  EXPECT_EQ(info->ADCount(), 1);
  EXPECT_EQ(info->TryUnLockItem(), UnLockItemResult::Fail);
  EXPECT_EQ(info->ADCount(), 2);
  EXPECT_EQ(LocalSave::GetInt("AdItemId3", 0), 2) << "the count survives a restart";
  EXPECT_EQ(info->TryUnLockItem(), UnLockItemResult::Success);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId3", false));
  EXPECT_EQ(info->TryUnLockItem(), UnLockItemResult::Unlocked);
  EXPECT_EQ(info->ADCount(), 3) << "an unlocked item counts no more";
}

TEST_F(ShopTest, ACompletedTaskUnlocksItsItemsByMessageAndTheTaskRouteThenSucceeds) {
  ShopBus bus;
  Send::SendMsg(SendType::TaskComplete, MakePayload(int32_t{7}));  // before Init nobody listens
  EXPECT_TRUE(bus.Lines().empty());

  // Init makes the shop listen for completed tasks. Task 7 then unlocks ItemId 4, whose Param is
  // 7, and puts it on.
  ShopMgr::Instance().Init();
  Send::SendMsg(SendType::TaskComplete, MakePayload(int32_t{7}));
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId4", false));
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId("AngelCloth"), "4");
  // The shop is a shared instance, so without Clear it would still react to messages sent by later
  // tests.
  ShopMgr::Instance().Clear();
}

// The first message takes 1100 to 600. Item 11 fails because hair needs 300 demon gold and there
// is none, and 99 is not in the table; both leave the angel gold alone.
TEST_F(ShopTest, AnUnlockByMessageTakesTheGoldPriceOnceAndLogsWhatItCannotUnlock) {
  ShopMgr::Instance().Init();
  SetGold(1100, 0);  // enough for item 2 twice over
  struct Case {
    int32_t id;
    const char* error;  // empty when it unlocks
    int goldAfter;
  };
  // The second message for item 2 finds it owned: no second charge, though the balance covers the price again.
  const Case cases[] = {{2, "", 600}, {2, "", 600}, {11, "Condition is Fail:11", 600}, {99, "iteminfo is null:99", 600}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    Send::SendMsg(SendType::TryUnLockItem, MakePayload(c.id));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.goldAfter) << c.id;
    if (*c.error) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.id;
    }
  }
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId2", false));
  EXPECT_FALSE(LocalSave::GetBool("UnLockItemId11", false));
  ShopMgr::Instance().Clear();
}

// Each category gives one entry to each list, chosen by table position and not by number: ItemId
// 21 comes after 22 in the table, so 21 is the chest skin and 22 the offer.
TEST_F(ShopTest, TheChestSkinsAreTheLastItemsAndTheOffersTheNextToLast) {
  ShopMgr& shop = ShopMgr::Instance();
  auto ids = [](const std::vector<ShopItemInfo*>& list) {
    std::vector<int32_t> out;
    for (const ShopItemInfo* info : list) out.push_back(info->refShop.ItemId);
    return out;
  };
  EXPECT_EQ(ids(shop.skinInfoList), (std::vector<int32_t>{4, 12, 21}));
  EXPECT_EQ(ids(shop.overInfoList), (std::vector<int32_t>{3, 11, 22}));

  ASSERT_TRUE(shop.GetSkinInfo());
  EXPECT_EQ(shop.GetSkinInfo()->CurRefShop->ItemId, 4);
  // UnLock grants the item directly, without the task or price that TryUnLockItem would ask for.
  shop.skinInfoList[0]->UnLock(false);
  EXPECT_EQ(shop.GetSkinInfo()->CurRefShop->ItemId, 12) << "the chest skin is the first one still locked";
  shop.skinInfoList[1]->UnLock(false);
  EXPECT_FALSE(shop.IsAllUnlock());
  shop.skinInfoList[2]->UnLock(false);
  EXPECT_TRUE(shop.IsAllUnlock());
  EXPECT_FALSE(shop.GetSkinInfo());
}

// The offers are 3, 11 and 22. With 11 owned, index 1 moves on to 22, while index 0 still finds 3.
TEST_F(ShopTest, TheOfferSearchStartsAtTheStoredIndexSkipsUnlockedItemsAndTheIndexWraps) {
  ShopMgr& shop = ShopMgr::Instance();
  shop.overInfoList[1]->UnLock(false);  // 11 already owned
  struct Step {
    int index;
    int offered;  // 0: no offer
  };
  const Step steps[] = {{0, 3}, {1, 22}, {2, 22}};
  for (const Step& s : steps) {
    shop.SetOverInfoIndex(s.index);
    auto offer = shop.GetOverInfo();
    EXPECT_EQ(offer ? offer->CurRefShop->ItemId : 0, s.offered) << "index " << s.index;
  }
  // The index is still 2 from the last step. Item 3 is locked but lies before it, so no offer is
  // found.
  shop.overInfoList[2]->UnLock(false);
  EXPECT_FALSE(shop.GetOverInfo()) << "nothing locked at or after index 2; earlier items are not considered";

  // With three offers the index goes from 1 to 2 and then back to 0, and the new index is written
  // to the store as well.
  shop.SetOverInfoIndex(1);
  shop.NextOverInfo();
  EXPECT_EQ(shop.OverInfoIndex(), 2);
  shop.NextOverInfo();
  EXPECT_EQ(shop.OverInfoIndex(), 0) << "after the last offer the search starts over";
  EXPECT_EQ(LocalSave::GetInt("OverInfoIndex", -1), 0);
}

}  // namespace
