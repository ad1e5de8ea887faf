// The shop screen on the committed template and shop table: buying with the
// side's gold, earning by advertisements, wearing, the tabs and categories,
// the free coins, and the way back to the main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/ShopWindow.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/BusRecorder.h"

namespace game {
namespace {

// Records every SkinChange, to see what the preview and the character are told.
struct SkinRecorder : test::BusRecorder {
  // Turns the recorded messages into text in the order they arrived. A message whose first three
  // arguments are not a side, a kind and a string is left out, so a comparison with the whole list
  // covers the well-formed changes and their order.
  std::vector<std::string> Changes() const {  // "Angel Cloth 2"
    std::vector<std::string> out;
    for (const Message& m : messages) {
      auto side = m.At<ShopType>(0);
      auto kind = m.At<ShopItemType>(1);
      auto desc = m.At<std::string>(2);
      if (side && kind && desc) out.push_back(EnumName(*side) + " " + EnumName(*kind) + " " + *desc);
    }
    return out;
  }
};

// Sets the stage for a shop test without opening the shop. A test first writes the balances or
// unlock flags it needs, then calls Open, then reaches tiles through Show or Tile and
// advertisements through PlayAd.
class ShopWindowTest : public ads_test::AdsFixture {
 protected:
  // The UI root and the preview object exist before a window is opened, and the shop table is
  // loaded before Open builds the catalogue. The advertisement service is initialised and given a
  // frame before the network reports a loaded advertisement, so tests start with one ready to
  // show.
  void SetUp() override {
    AdsFixture::SetUp();
    engine::ui::EventSystem::Get().Reset();
    engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
    preview = engine::GameObject::Create("ShopView");
    RefDataMgr::LoadGeneric(RefShop::cacheMap);
    CurrencyMgr::Instance().Init();
    skins.Listen({SendType::SkinChange});
    Ads()->Init();
    Frames(1);
    network->rewarded->RaiseLoaded();
    Frames(1);
  }
  // Undoes SetUp from the outside in: the recorder lets go of the bus and the event system is
  // reset before the base fixture takes down what lies beneath them.
  void TearDown() override {
    skins.StopListening();
    engine::ui::EventSystem::Get().Reset();
    AdsFixture::TearDown();
  }

  // The catalogue is read when the shop starts, so the store is prepared first.
  ShopWindow* Open() {
    // The catalogue must exist before the window opens, because the grid is filled from it on
    // opening. Without it the panel logs an error and shows no tiles.
    ShopMgr::Instance().Init();
    WindowMgr::Instance().OpenWindow<ShopWindow>();
    RunFor(0.5f);  // past the open fade, so OnOpen has run
    win = ShopWindow::Instance();
    skins.messages.clear();  // the start-up puts the free items on again
    return win;
  }
  // Finds the tile that shows the item at this moment, or null when the current grid does not hold
  // it. The pointer stands for a place in the grid, not for the item: after a change of category
  // the same tile may show something else.
  ShopItemView* Tile(int itemId) const {
    for (const auto& tile : win->shopPanel->itemProxyList)
      if (tile->shopItemInfo && tile->shopItemInfo->refShop.ItemId == itemId) return tile.get();
    return nullptr;
  }
  // The tile of itemId, its tab and category chosen first through their buttons.
  ShopItemView* Show(int itemId) {
    // An id that is not in the table gives null before a button is pressed. Hair needs no second
    // click, since its tab has a single kind and hides the category buttons.
    const RefShop* ref = RefShop::GetRef(itemId);
    if (!ref) return nullptr;
    ClickTab(ref->ShopType);
    if (ref->ShopType != ShopType::Hair) ClickCategory(ref->ShopItemType);
    return Tile(itemId);
  }
  void ClickTab(ShopType side) {
    // The side's enum value is the index, so this order has to follow Angel, Demon, Hair.
    // Reordering either one alone would click the wrong tab.
    engine::ui::Button* tabs[] = {win->btnAngel, win->btnDemon, win->btnHair};
    tabs[static_cast<int>(side)]->Click();
  }
  void ClickCategory(ShopItemType kind) {
    // Indexed by the kind's enum value in the order Cloth, Shoe, Effect. Hair has no button here
    // and must not be passed.
    engine::ui::Button* buttons[] = {win->shopPanel->btnCloth, win->shopPanel->btnShoes, win->shopPanel->btnEffects};
    buttons[static_cast<int>(kind)]->Click();
  }
  // One rewarded advertisement as the network plays it: watched to the end or closed early.
  void PlayAd(bool rewarded) {
    // The reward comes before the close, and an early close is the same sequence without it. The
    // load raised at the end readies the next advertisement, so calls can follow one another.
    if (rewarded) network->rewarded->RaiseReward();
    network->rewarded->RaiseClosed();
    RunFor(1.2f);  // the reward is handed over after the ad closes; the next one is asked for
    network->rewarded->RaiseLoaded();
    Frames(1);
  }
  // Collects all marked tiles rather than the first, so a marker left behind on the old item shows
  // up as a second id.
  std::vector<int> WornTiles() const {
    std::vector<int> worn;
    for (const auto& tile : win->shopPanel->itemProxyList)
      if (tile->shopItemInfo && Active(tile->imgSelect)) worn.push_back(tile->shopItemInfo->refShop.ItemId);
    return worn;
  }
  // Active gives a bool, which adds 1 for a visible tile and 0 for a hidden one.
  int VisibleTiles() const {
    int count = 0;
    for (const auto& tile : win->shopPanel->itemProxyList) count += Active(tile->tileGO);
    return count;
  }
  // Looks at the whole chain of parents, so an element inside a hidden panel counts as hidden
  // although its own flag is on. Null counts as hidden too.
  static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
  static bool Active(engine::Component* c) { return c && Active(c->GetGameObject()); }
  static int Gold() { return CurrencyMgr::Instance().Gold(); }
  static int DemonGold() { return CurrencyMgr::Instance().DemonGold(); }
  // Reads the store itself, not the state cached in a tile, so it tells whether the unlock was
  // really saved.
  static bool Unlocked(int itemId) { return LocalSave::GetBool(save_key::ItemKey("UnLockItemId", itemId), false); }

  // Null until Open has run. A test that opens the window through WindowMgr has to set it before
  // using the helpers that reach tiles or tabs.
  ShopWindow* win = nullptr;
  engine::GameObject* preview = nullptr;
  SkinRecorder skins;
};

// ---- Buying with gold ----

struct BuyCase {
  // Becomes the last part of the generated test's name, so it may hold only letters, digits and
  // underscores and must be unique in the suite.
  const char* name;
  int itemId;
  int gold, demonGold;  // before
  // Clicks made in a row with no frame between them, so a second purchase cannot be held off
  // merely by time passing.
  int taps;
  bool bought;
  int goldAfter, demonGoldAfter;
};

class ShopBuy : public ShopWindowTest, public ::testing::WithParamInterface<BuyCase> {};

// A purchase takes the price once from the side that pays (demon gold for
// hair), wears the item and moves the worn marker; one coin short changes
// nothing but the tip; a second tap on a bought item pays nothing more.
TEST_P(ShopBuy, PaysOnceWithTheSidesGoldOrChangesNothingButTheTip) {
  const BuyCase& c = GetParam();
  // Both balances are set before opening, so the first drawing of the grid already colours the
  // prices by them.
  CurrencyMgr::Instance().SetGold(c.gold);
  CurrencyMgr::Instance().SetDemonGold(c.demonGold);
  ASSERT_NE(Open(), nullptr);
  ShopItemView* tile = Show(c.itemId);
  ASSERT_NE(tile, nullptr);
  const RefShop& ref = tile->shopItemInfo->refShop;
  const std::vector<int> wornBefore = WornTiles();
  // Whether the purchase will succeed and whether the price is affordable are the same question in
  // these cases: 200 held against a price of 200 is black, 199 is red.
  EXPECT_EQ(tile->txtCoinNumber->color, ToolMgr::HexToColor(c.bought ? "000000" : "FF0000")) << "the price's colour";

  for (int i = 0; i < c.taps; ++i) tile->btnClick->Click();
  Frames(1);

  EXPECT_EQ(Gold(), c.goldAfter);
  EXPECT_EQ(DemonGold(), c.demonGoldAfter);
  EXPECT_EQ(Unlocked(c.itemId), c.bought);
  EXPECT_EQ(Active(win->txtTip), !c.bought);
  EXPECT_EQ(WornTiles(), c.bought ? std::vector<int>{c.itemId} : wornBefore);
  EXPECT_EQ(Active(tile->goCoinBtn), !c.bought);
  const std::string category = EnumName(ref.ShopType) + EnumName(ref.ShopItemType);
  // Desc is the skin's number as text. After a failed purchase the category still wears \"1\", its
  // free starting item.
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId(category), c.bought ? ref.Desc : "1");
  const std::vector<std::string> dressed{EnumName(ref.ShopType) + " " + EnumName(ref.ShopItemType) + " " + ref.Desc};
  // The whole list is compared, so several taps must still yield a single change, and a failed
  // purchase none.
  EXPECT_EQ(skins.Changes(), c.bought ? dressed : std::vector<std::string>{});
  // Both the demon and the hair tab show demon gold, so testing for Angel is enough to pick the
  // balance.
  const int shown = ref.ShopType == ShopType::Angel ? Gold() : DemonGold();
  EXPECT_EQ(win->txtCoin->GetText(), std::to_string(shown)) << "the counter follows the payment";
}

// The cases sit on both sides of each limit. Item 1002 costs 200: 199 buys nothing, 200 leaves 0,
// and 500 tapped twice leaves 300, not 100. Item 1004 costs 600, so 1300 could pay twice, yet five
// taps leave 700. The rows with 5000 angel gold show that a rich angel balance does not help a
// demon or hair item that is one coin short.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopBuy,
    ::testing::Values(BuyCase{"AngelOneCoinShort", 1002, 199, 5000, 1, false, 199, 5000},
                      BuyCase{"AngelExactPrice", 1002, 200, 0, 1, true, 0, 0},
                      BuyCase{"AngelDoubleTap", 1002, 500, 0, 2, true, 300, 0},
                      BuyCase{"AngelFiveTaps", 1004, 1300, 0, 5, true, 700, 0},
                      BuyCase{"DemonExactPrice", 2002, 0, 200, 1, true, 0, 0},
                      BuyCase{"DemonPaidInAngelGoldIsShort", 2002, 5000, 199, 1, false, 5000, 199},
                      BuyCase{"HairPaidInDemonGold", 3002, 0, 250, 2, true, 0, 0},
                      BuyCase{"HairWithOnlyAngelGoldIsShort", 3002, 5000, 249, 1, false, 5000, 249}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid is refreshed by the unlock before the price is taken: the other
// prices must still turn red once the balance left no longer covers them.
TEST_F(ShopWindowTest, AfterAPurchaseThePricesFollowTheBalanceThatIsLeft) {
  // 1400 covers both dear items singly but not together. Buying 2004 for 600 leaves 800, which is
  // under 1200 and over 200, so one price turns red while the other stays black. Adding 400 brings
  // exactly 1200, and an equal balance is enough.
  CurrencyMgr::Instance().SetDemonGold(1400);
  ASSERT_NE(Open(), nullptr);
  ShopItemView* dear = Show(2005);  // 1200
  EXPECT_EQ(dear->txtCoinNumber->color, ToolMgr::HexToColor("000000"));
  Tile(2004)->btnClick->Click();  // 600
  EXPECT_EQ(DemonGold(), 800);
  EXPECT_EQ(dear->txtCoinNumber->color, ToolMgr::HexToColor("FF0000"));
  EXPECT_EQ(Tile(2002)->txtCoinNumber->color, ToolMgr::HexToColor("000000")) << "200 is still affordable";
  CurrencyMgr::Instance().AddGold(ShopType::Demon, 400);  // the free coins, a chest
  EXPECT_EQ(dear->txtCoinNumber->color, ToolMgr::HexToColor("000000"));
}

TEST_F(ShopWindowTest, TheTipShowsAtFullOpacityAndFadesOutOverTwoSeconds) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Active(win->txtTip)) << "hidden on opening";
  // No gold was given in this test, so the tap fails and brings up the tip.
  Show(1005)->btnClick->Click();
  ASSERT_TRUE(Active(win->txtTip));
  EXPECT_FLOAT_EQ(win->txtTip->Alpha(), 1.0f);
  // Half of the two-second fade has passed, so the opacity must lie strictly between its ends.
  RunFor(1.0f);
  EXPECT_GT(win->txtTip->Alpha(), 0.0f);
  EXPECT_LT(win->txtTip->Alpha(), 1.0f);
  Show(1004)->btnClick->Click();
  EXPECT_FLOAT_EQ(win->txtTip->Alpha(), 1.0f) << "a second failure starts the fade again";
  // Counted from the second failure, 2.1 s covers a full fade with a little to spare.
  RunFor(2.1f);
  EXPECT_FLOAT_EQ(win->txtTip->Alpha(), 0.0f);
}

// An item unlocked through the catalogue's other record (a task, a reward)
// must not be sold again by a tile whose cached state is stale.
TEST_F(ShopWindowTest, AnItemUnlockedBehindTheTilesBackIsNeitherPricedNorPaidAgain) {
  CurrencyMgr::Instance().SetGold(1000);
  ASSERT_NE(Open(), nullptr);
  ShopItemView* tile = Show(1002);
  ASSERT_EQ(tile->shopItemInfo->itemState, ShopItemState::Lock);
  // Writes the flag straight to the store, so the tile still believes the item is locked. With
  // 1000 gold and a price of 200, a tile trusting its cached state would leave 800.
  LocalSave::SetBool(save_key::ItemKey("UnLockItemId", 1002), true);

  tile->btnClick->Click();
  Frames(1);
  EXPECT_EQ(Gold(), 1000);
  EXPECT_FALSE(Active(tile->goCoinBtn));
}

// ---- Earning by advertisements ----

// Each completed advertisement counts one view; a closed or missing one counts
// nothing; the item unlocks and is worn on the view that reaches its count.
TEST_F(ShopWindowTest, AnAdvertisementItemCountsEachCompletedViewOnceUntilItUnlocks) {
  ASSERT_NE(Open(), nullptr);
  ShopItemView* tile = Show(1003);  // three views
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->txtAdNumber->GetText(), "0/3");
  EXPECT_FALSE(Active(tile->goCoinBtn));
  EXPECT_TRUE(Active(tile->goAdBtn));

  struct Step {
    bool rewarded;
    const char* shown;
    bool unlocked;
  };
  // The steps build on one another: a watched view gives 1/3, an early close leaves it there, the
  // next view gives 2/3, and the third reaches the count and unlocks the item.
  const Step steps[] = {{true, "1/3", false}, {false, "1/3", false}, {true, "2/3", false}, {true, "", true}};
  int shows = network->rewarded->shows;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    tile->btnClick->Click();
    tile->btnClick->Click();  // a second tap while the advertisement plays asks for nothing more
    // The expected number grows by one per round although the tile is tapped twice. The assertion
    // stops the test here, because playing an advertisement that was not shown would make the
    // later counts meaningless.
    ASSERT_EQ(network->rewarded->shows, ++shows);
    PlayAd(s.rewarded);
    EXPECT_EQ(Unlocked(1003), s.unlocked);
    // Once unlocked, the tile hides its count, so the text left in it no longer matters.
    if (!s.unlocked) {
      EXPECT_EQ(tile->txtAdNumber->GetText(), s.shown);
    }
  }
  EXPECT_FALSE(Active(tile->goAdBtn));
  EXPECT_EQ(WornTiles(), std::vector<int>{1003});
  EXPECT_EQ(tile->shopItemInfo->ADCount(), 3);
  EXPECT_EQ(skins.Changes(), std::vector<std::string>{"Angel Cloth 3"});
  EXPECT_FALSE(Active(win->txtTip)) << "the tip is for gold only";

  tile->btnClick->Click();
  EXPECT_EQ(network->rewarded->shows, shows) << "a worn item asks for no advertisement";
}

TEST_F(ShopWindowTest, WithNoAdvertisementLoadedATapCountsNothing) {
  ASSERT_NE(Open(), nullptr);
  ShopItemView* tile = Show(1104);
  // Uses up the advertisement loaded in SetUp. The close is raised by hand because PlayAd would
  // load another one and spoil the situation wanted here.
  tile->btnClick->Click();
  network->rewarded->RaiseClosed();  // closed early, and no other one has loaded since
  RunFor(1.2f);
  // Taken after the first showing, so the comparison concerns the second tap alone.
  const int shows = network->rewarded->shows;
  tile->btnClick->Click();
  RunFor(1.2f);
  EXPECT_EQ(network->rewarded->shows, shows);
  EXPECT_EQ(tile->shopItemInfo->ADCount(), 0);
  EXPECT_EQ(tile->txtAdNumber->GetText(), "0/4");
}

// The view is credited to the item that asked for it, even when the player
// has moved on to another category before the reward arrives.
TEST_F(ShopWindowTest, AViewIsCountedForTheItemThatAskedForItAfterACategorySwitch) {
  ASSERT_NE(Open(), nullptr);
  ShopItemView* tile = Show(1003);
  tile->btnClick->Click();
  ClickCategory(ShopItemType::Shoe);  // the same tile now shows a shoe
  PlayAd(true);
  // Index 2 is the third cloth, item 1003. It is read from the catalogue because, after the
  // switch, no tile shows it.
  EXPECT_EQ(ShopMgr::Instance().itemInfoDic.Find(ShopType::Angel)->Find(ShopItemType::Cloth)->at(2)->ADCount(), 1);
  EXPECT_EQ(Tile(1104)->shopItemInfo->ADCount(), 0);
  EXPECT_EQ(Tile(1104)->txtAdNumber->GetText(), "0/4");
}

// The rows spell out the naming rule. Cloth and shoes use the skin number less one, so 3 becomes
// 2; effects and hair keep theirs. The hair side has a prefix of its own without the kind. The row
// with 10 giving 9 shows that the number is taken as a whole, not by its last digit.
TEST(ShopItemViewPlacement, NamesTheAdvertisementBySideKindAndNumber) {
  struct Case {
    ShopType side;
    ShopItemType kind;
    const char* desc;
    const char* placement;
  };
  const Case cases[] = {
      {ShopType::Angel, ShopItemType::Cloth, "3", "Angel_Cloth_2"},
      {ShopType::Demon, ShopItemType::Shoe, "4", "Demon_Shoe_3"},
      {ShopType::Angel, ShopItemType::Effect, "2", "Angel_Specialeffects_2"},
      {ShopType::Demon, ShopItemType::Effect, "0", "Demon_Specialeffects_0"},
      {ShopType::Hair, ShopItemType::Hair, "5", "Hairstyle_5"},
      {ShopType::Angel, ShopItemType::Hair, "3", "Angel_Hair_3"},
      {ShopType::Angel, ShopItemType::Cloth, "10", "Angel_Cloth_9"},
  };
  for (const Case& c : cases) {
    RefShop ref;
    ref.ShopType = c.side;
    ref.ShopItemType = c.kind;
    ref.Desc = c.desc;
    EXPECT_EQ(ShopItemView::GetADEvent(ShopItemInfo(ref)), c.placement);
  }
}

TEST(ShopItemViewPlacement, ASkinIdThatIsNotANumberIsLoggedAndKeptAsItIs) {
  RefShop ref;
  ref.ShopType = ShopType::Demon;
  ref.ShopItemType = ShopItemType::Cloth;
  ref.Desc = "x1";
  engine::LogCapture log;
  // Nothing can be subtracted from such an id, so the text goes into the name unchanged, even for
  // cloth, where a number would be lowered by one.
  EXPECT_EQ(ShopItemView::GetADEvent(ShopItemInfo(ref)), "Demon_Cloth_x1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShopItemView: skin id is not a number:x1"));
}

// ---- Wearing ----

TEST_F(ShopWindowTest, TappingAnOwnedItemWearsItAndMovesTheMarkerAtOnce) {
  // The flag is stored before Open, because the catalogue takes the item's state from the store
  // when it is built. Item 2104 would otherwise be earned by advertisements.
  LocalSave::SetBool(save_key::ItemKey("UnLockItemId", 2104), true);
  ASSERT_NE(Open(), nullptr);
  ShopItemView* owned = Show(2104);
  EXPECT_EQ(WornTiles(), std::vector<int>{2101});
  EXPECT_FALSE(Active(owned->goAdBtn)) << "owned: no price, no count";

  owned->btnClick->Click();
  // No frame runs between the tap and this line, so the marker has to move within the click
  // itself.
  EXPECT_EQ(WornTiles(), std::vector<int>{2104});
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId("DemonShoe"), "4");
  EXPECT_EQ(skins.Changes(), std::vector<std::string>{"Demon Shoe 4"});
  owned->btnClick->Click();
  EXPECT_EQ(skins.Changes().size(), 1u) << "the worn item does nothing";
  EXPECT_EQ(ToolMgr::HexToColor("FF0000"), owned->imgSelect->color) << "the demon side's marker";
}

// ---- Tabs and categories ----

TEST_F(ShopWindowTest, TabsAndCategoriesChooseTheGridAndLeavingHairBringsTheClothesBack) {
  CurrencyMgr::Instance().SetGold(12);
  CurrencyMgr::Instance().SetDemonGold(34);
  ASSERT_NE(Open(), nullptr);
  // One row is a click and the state it must lead to. Rows are not independent: each starts from
  // where the previous one ended, so inserting or moving a row changes what the later ones should
  // expect.
  struct Step {
    const char* click;  // "angel", "demon", "hair", "cloth", "shoes", "effects"
    ShopType side;
    ShopItemType kind;
    int tiles;
    const char* firstIcon;
    const char* coins;  // "" when the counter is hidden
    const char* panelColour;
  };
  // Shoes stay chosen when the side changes from angel to demon, and effects survive the way back
  // to angel. Passing through hair loses the choice, so the next demon click lands on clothes. The
  // repeated clicks on angel and effects show that choosing what is already chosen changes
  // nothing.
  const Step steps[] = {
      {"", ShopType::Angel, ShopItemType::Cloth, 5, "AngelCloth_1", "12", "FF72F1"},
      {"angel", ShopType::Angel, ShopItemType::Cloth, 5, "AngelCloth_1", "12", "FF72F1"},
      {"shoes", ShopType::Angel, ShopItemType::Shoe, 4, "AngelShoe_1", "12", "FFC386"},
      {"demon", ShopType::Demon, ShopItemType::Shoe, 4, "DemonShoe_1", "34", "FFC386"},
      {"hair", ShopType::Hair, ShopItemType::Hair, 5, "HairHair_1", "", "FF72F1"},
      {"demon", ShopType::Demon, ShopItemType::Cloth, 5, "DemonCloth_1", "34", "FF72F1"},
      {"effects", ShopType::Demon, ShopItemType::Effect, 4, "DemonEffect_0", "34", "83D7FF"},
      {"effects", ShopType::Demon, ShopItemType::Effect, 4, "DemonEffect_0", "34", "83D7FF"},
      {"angel", ShopType::Angel, ShopItemType::Effect, 4, "AngelEffect_0", "12", "83D7FF"},
  };
  ShopPanel& panel = *win->shopPanel;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("after '") + s.click + "'");
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    const std::string click = s.click;
    if (click == "angel") ClickTab(ShopType::Angel);
    if (click == "demon") ClickTab(ShopType::Demon);
    if (click == "hair") ClickTab(ShopType::Hair);
    if (click == "cloth") ClickCategory(ShopItemType::Cloth);
    if (click == "shoes") ClickCategory(ShopItemType::Shoe);
    if (click == "effects") ClickCategory(ShopItemType::Effect);
    // Positions and scales are compared after 0.4 s, so a transition shorter than that has come to
    // rest.
    RunFor(0.4f);
    EXPECT_EQ(win->shopType, s.side);
    EXPECT_EQ(panel.shopType, s.side);
    EXPECT_EQ(panel.shopItemType, s.kind);
    EXPECT_EQ(VisibleTiles(), s.tiles) << "tiles past the category's count are hidden";
    EXPECT_EQ(panel.itemProxyList.front()->imgIcon->Sprite(), std::string("Atlas/UI/") + s.firstIcon);
    const bool hair = s.side == ShopType::Hair;
    EXPECT_EQ(Active(win->imgCoin), !hair);
    // The counter is hidden on the hair tab, and its row carries an empty text that must not be
    // compared.
    if (!hair) {
      EXPECT_EQ(win->txtCoin->GetText(), s.coins);
    }
    EXPECT_EQ(Active(panel.btnCloth), !hair);
    EXPECT_EQ(Active(panel.btnFree), !hair);
    EXPECT_EQ(panel.imgBg->color, ToolMgr::HexToColor(s.panelColour));
    const std::pair<engine::ui::Button*, ShopType> tabs[] = {
        {win->btnAngel, ShopType::Angel}, {win->btnDemon, ShopType::Demon}, {win->btnHair, ShopType::Hair}};
    for (const auto& [tab, side] : tabs) {
      const bool selected = side == s.side;
      // The chosen tab stands 24.8 units further left than the others. All three are looked at in
      // each step, so a tab that fails to move back is noticed.
      EXPECT_NEAR(tab->GetGameObject()->GetTransform()->LocalPosition().x, selected ? 350.2f : 375.0f, 0.01f);
      EXPECT_EQ(tab->GetGameObject()->GetComponent<engine::ui::Image>()->color,
                ToolMgr::HexToColor(selected ? "8D56D6" : "AA73FB"));
    }
    if (!hair) {
      const std::pair<engine::ui::Button*, ShopItemType> categories[] = {
          {panel.btnCloth, ShopItemType::Cloth}, {panel.btnShoes, ShopItemType::Shoe}, {panel.btnEffects, ShopItemType::Effect}};
      for (const auto& [button, kind] : categories)
        EXPECT_NEAR(button->GetGameObject()->GetTransform()->LocalScale().x, kind == s.kind ? 1.4f : 1.0f, 0.01f);
    }
  }
  // Five is the largest category in the steps. Going from five tiles to four and back must reuse
  // the hidden one, or the list would have grown.
  EXPECT_EQ(panel.itemProxyList.size(), 5u) << "tiles are reused, never made twice";
}

TEST_F(ShopWindowTest, TheCounterFollowsTheShownSidesBalanceOnly) {
  ASSERT_NE(Open(), nullptr);
  CurrencyMgr::Instance().AddGold(ShopType::Angel, 40);
  EXPECT_EQ(win->txtCoin->GetText(), "40");
  ClickTab(ShopType::Demon);
  EXPECT_EQ(win->imgCoin->Sprite(), "Atlas/UI/jinbi_2");
  EXPECT_EQ(win->imgCoinType->Sprite(), "Atlas/UI/jinbi_emo");
  CurrencyMgr::Instance().AddGold(ShopType::Demon, 7);
  EXPECT_EQ(win->txtCoin->GetText(), "7");
  // This coin does not show on the demon tab but is still kept: the angel counter at the end reads
  // 40 + 1 = 41.
  CurrencyMgr::Instance().AddGold(ShopType::Angel, 1);
  EXPECT_EQ(win->txtCoin->GetText(), "7") << "the other side's change leaves it";
  ClickTab(ShopType::Hair);
  CurrencyMgr::Instance().AddGold(ShopType::Demon, 1);
  EXPECT_EQ(win->txtCoin->GetText(), "8") << "hair is paid in demon gold";
  ClickTab(ShopType::Angel);
  EXPECT_EQ(win->txtCoin->GetText(), "41");
}

// ---- Free coins ----

struct FreeCase {
  // Also the suffix of the generated test's name, with the same limits on its characters.
  const char* name;
  ShopType side;
  bool rewarded;
  // Changes the tab between the tap and the reward, when the side on screen is no longer the side
  // that was asked for.
  bool switchTabDuringAd;
  // The balances expected afterwards. Both sides start at 0, so a payment to the wrong side fails
  // on both numbers.
  int gold, demonGold;
  const char* placement;
};

class ShopFreeCoins : public ShopWindowTest, public ::testing::WithParamInterface<FreeCase> {};

// 150 of the side the button showed, paid once per completed advertisement.
TEST_P(ShopFreeCoins, PaysTheSideTheButtonShowedOnlyForACompletedAdvertisement) {
  const FreeCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  ClickTab(c.side);
  EXPECT_EQ(win->shopPanel->imgBtnFreeCoinType->Sprite(),
            c.side == ShopType::Angel ? "Atlas/UI/jinbi_tianshi" : "Atlas/UI/jinbi_emo");
  // Started before the tap, so the event sent for this advertisement is among those recorded.
  StartAnalytics();
  win->shopPanel->btnFree->Click();
  if (c.switchTabDuringAd) ClickTab(c.side == ShopType::Angel ? ShopType::Demon : ShopType::Angel);
  PlayAd(c.rewarded);
  EXPECT_EQ(Gold(), c.gold);
  EXPECT_EQ(DemonGold(), c.demonGold);
  // Follows the tab now on screen, not the side that was paid. In DemonThenAngelTab the demon
  // balance is 150 while the angel tab is showing, so the counter must read 0.
  const int shown = win->shopType == ShopType::Angel ? Gold() : DemonGold();
  EXPECT_EQ(win->txtCoin->GetText(), std::to_string(shown));
  // Expected for the advertisement closed early as well: the event records that it was shown, not
  // that it was rewarded.
  EXPECT_FALSE(analytics->With(std::string("design ad_") + c.placement + "_Reward_Showed").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopFreeCoins,
    ::testing::Values(FreeCase{"AngelWatched", ShopType::Angel, true, false, 150, 0, "GET_ANGEL_COINS"},
                      FreeCase{"DemonWatched", ShopType::Demon, true, false, 0, 150, "GET_DEMON_COINS"},
                      FreeCase{"DemonClosedEarly", ShopType::Demon, false, false, 0, 0, "GET_DEMON_COINS"},
                      FreeCase{"DemonThenAngelTab", ShopType::Demon, true, true, 0, 150, "GET_DEMON_COINS"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Opening and closing ----

// A catalogue without the chosen category (a broken table) shows an empty grid
// and says so; the other tabs still work.
TEST_F(ShopWindowTest, AMissingCategoryShowsAnEmptyGridAndIsLogged) {
  engine::LogCapture log;
  // Open is not used here because it would build the catalogue first, and then no category would
  // be missing.
  WindowMgr::Instance().OpenWindow<ShopWindow>();  // before the catalogue is built
  RunFor(0.5f);
  win = ShopWindow::Instance();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShopPanel: no items for AngelCloth"));
  EXPECT_EQ(VisibleTiles(), 0);
  // Builds the catalogue while the window stays open. The grid is not refreshed by hand: the click
  // on the tab makes the panel look up its items again.
  ShopMgr::Instance().InitList();
  ClickTab(ShopType::Hair);
  EXPECT_EQ(VisibleTiles(), 5);
}


TEST_F(ShopWindowTest, ClosingGoesBackToTheMainScreenAndHidesThePreviewAndItsHandlers) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(preview->ActiveSelf()) << "the preview shows while the shop is open";
  // The count is 1 while the shop is open, which gives the zeros after closing their meaning. A
  // handler left behind would still be called for a closed screen.
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::UseItemChange), 1);
  win->btnClose->Click();
  RunFor(0.5f);
  const auto& open = WindowMgr::Instance().openList;
  // Counting instead of searching also catches a main screen that was opened twice.
  EXPECT_EQ(std::count(open.begin(), open.end(), "ShopWindow"), 0);
  EXPECT_EQ(std::count(open.begin(), open.end(), "MainWindow"), 1);
  EXPECT_FALSE(preview->ActiveSelf());
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::UseItemChange), 0);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::UnLockItemSuccess), 0);
}

}  // namespace
}  // namespace game
