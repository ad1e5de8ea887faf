// The shop screen's template: what its script writes, every element the
// screen, the panel and the tiles look up, and every sprite it and the shop
// table name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/ui/screens/ShopWindow.h"
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Tests the shop window's template in three forms: as the output of its script, as an instantiated
// tree, and as JSON whose sprite names must exist as files. A table of paths and required
// components drives the tree test, with Has deciding whether an object satisfies its entry. The
// window fills its grid while it is being made, so the test of its elements loads the shop table
// and builds the catalogue first. The tree tests also clear the shared World before and after
// themselves, which keeps objects from leaking between tests.
const fs::path REPO = fs::path(RUNNER_TEST_DIR).parent_path();

TEST(ShopTemplate, TheCommittedTemplateIsWhatItsScriptWrites) {
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("ui/make_shop_window")) GTEST_SKIP() << "python3 is not installed";
}

enum class Kind { Object, Button, Image, Text, Rect };

// Object asks for mere existence, which the caller has already settled by finding the path, so it
// is true without a component lookup. The return after the switch answers for a value outside the
// enumerators.
bool Has(const engine::GameObject* go, Kind kind) {
  switch (kind) {
    case Kind::Object: return true;
    case Kind::Button: return go->GetComponent<engine::ui::Button>() != nullptr;
    case Kind::Image: return go->GetComponent<engine::ui::Image>() != nullptr;
    case Kind::Text: return go->GetComponent<engine::ui::Text>() != nullptr;
    case Kind::Rect: return go->GetComponent<engine::ui::RectTransform>() != nullptr;
  }
  return false;
}

// One expectation on the tree: a path counted from the window's root object, and the component
// that must sit on the object found there.
struct Lookup {
  const char* path;
  Kind kind;
};

// Every path the screen, the panel (under "Root/ShopPanel") and a tile (under
// "Root/ShopPanel/items/item") look up, with what they need there.
constexpr Lookup LOOKUPS[] = {
    {"Root/btnClose", Kind::Button},
    {"Root/btnHair", Kind::Button},
    {"Root/btnAngel", Kind::Button},
    {"Root/btnDemon", Kind::Button},
    {"Root/imgCoinBg", Kind::Object},
    {"Root/imgCoinBg/imgCoin", Kind::Image},
    {"Root/imgCoinBg/imgCoin/imgType", Kind::Image},
    {"Root/imgCoinBg/imgCoin/Text", Kind::Text},
    {"Root/txtTip", Kind::Text},
    {"Root/ShopPanel", Kind::Image},
    {"Root/ShopPanel/items", Kind::Rect},
    {"Root/ShopPanel/btnCloth", Kind::Button},
    {"Root/ShopPanel/btnShoes", Kind::Button},
    {"Root/ShopPanel/btnSpecial", Kind::Button},
    {"Root/ShopPanel/btnFree", Kind::Button},
    {"Root/ShopPanel/btnFree/imgCoin", Kind::Image},
    {"Root/ShopPanel/btnFree/imgCoin/imgCoinType", Kind::Image},
    {"Root/ShopPanel/items/item", Kind::Button},
    {"Root/ShopPanel/items/item/imgIcon", Kind::Image},
    {"Root/ShopPanel/items/item/imgLock", Kind::Image},
    {"Root/ShopPanel/items/item/btnCoinUnlock", Kind::Object},
    {"Root/ShopPanel/items/item/btnCoinUnlock/imgCoin", Kind::Image},
    {"Root/ShopPanel/items/item/btnCoinUnlock/imgCoin/imgCoinType", Kind::Image},
    {"Root/ShopPanel/items/item/btnCoinUnlock/Text", Kind::Text},
    {"Root/ShopPanel/items/item/btnAdUnlock", Kind::Object},
    {"Root/ShopPanel/items/item/btnAdUnlock/Text", Kind::Text},
    {"Root/ShopPanel/items/item/imgSelect", Kind::Image},
    {"Root/ShopPanel/items/item/itemBG", Kind::Image},
};

TEST(ShopTemplate, HoldsEveryElementTheScreenItsPanelAndItsTilesLookUp) {
  engine::World::Get().Clear();
  // The table has to be loaded before InitList builds the catalogue from it, and both must come
  // before Instantiate. The log capture starts after them, so the lines it turns into failures
  // come from making the window.
  RefDataMgr::LoadGeneric(RefShop::cacheMap);
  ShopMgr::Instance().InitList();  // the screen fills its grid when it is made
  engine::LogCapture log;
  engine::GameObject* win = engine::Templates::Instantiate("ui/Win_ShopWindow");
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  // Stops here when there is no window, since the lookups below go through the pointer. The log
  // lines are reported first, so the reason for the failure is not lost.
  ASSERT_NE(win, nullptr);
  EXPECT_NE(win->GetComponent<ShopWindow>(), nullptr);
  for (const Lookup& l : LOOKUPS) {
    engine::Transform* t = win->GetTransform()->Find(l.path);
    // A missing path short-circuits to false, and the expectation does not end the loop, so one
    // run lists all the paths that are absent or lack their component.
    EXPECT_TRUE(t && Has(t->GetGameObject(), l.kind)) << l.path;
  }
  for (const char* tab : {"Root/btnHair", "Root/btnAngel", "Root/btnDemon"}) {
    engine::Transform* t = win->GetTransform()->Find(tab);
    ASSERT_NE(t, nullptr) << tab;
    EXPECT_NE(t->GetGameObject()->GetComponentInChildren<engine::ui::Shadow>(true), nullptr) << tab << " has no shadow";
    EXPECT_NE(t->GetGameObject()->GetComponent<engine::ui::Image>(), nullptr) << tab << " has nothing to colour";
  }
  engine::World::Get().Clear();
}

// A button inside a tile would take the taps meant for the tile: the price and
// the count are pictures, and every press under the tile reaches its button.
TEST(ShopTemplate, NothingInsideATileTakesItsTaps) {
  engine::World::Get().Clear();
  engine::GameObject* win = engine::Templates::Instantiate("ui/Win_ShopWindow");
  ASSERT_NE(win, nullptr);
  engine::Transform* tile = win->GetTransform()->Find("Root/ShopPanel/items/item");
  ASSERT_NE(tile, nullptr);
  // The search starts at the tile and may return the tile's own button, which passes the
  // comparison. A button on a different object fails and is reported by its name.
  for (engine::ui::Button* button : tile->GetGameObject()->GetComponentsInChildren<engine::ui::Button>(true))
    EXPECT_EQ(button->GetGameObject(), tile->GetGameObject()) << button->GetGameObject()->Name();
  engine::World::Get().Clear();
}

TEST(ShopTemplate, EverySpriteTheScreenAndTheShopTableNameIsInTheAtlas) {
  std::ifstream in(REPO / "assets/ui/Win_ShopWindow.json");
  ASSERT_TRUE(in);
  std::set<std::string> sprites;
  ::test::CollectSprites(nlohmann::json::parse(in), sprites);
  // These coins replace one another while the screen runs, so they are added by hand in case the
  // template does not name them all.
  for (const char* coin : {"jinbi_1", "jinbi_2", "jinbi_tianshi", "jinbi_emo"})
    sprites.insert(std::string("Atlas/UI/") + coin);  // swapped in by side
  RefDataMgr::LoadGeneric(RefShop::cacheMap);
  // An empty table would make the icon comparison below hold as 0 == 0 and leave the table's
  // sprites untested.
  ASSERT_FALSE(RefShop::cacheMap.empty());
  std::set<std::string> icons;
  for (const auto& [id, ref] : RefShop::cacheMap) icons.insert(ref->IconName);
  // The set merges equal names, so two items sharing an icon would leave it smaller than the
  // table: five items with one repeated icon give 4 against 5.
  EXPECT_EQ(icons.size(), RefShop::cacheMap.size()) << "every item has an icon of its own";
  for (const std::string& icon : icons) sprites.insert("Atlas/UI/" + icon);
  for (const std::string& sprite : sprites)
    EXPECT_TRUE(fs::exists(REPO / "assets" / (sprite + ".png"))) << sprite;
}

}  // namespace
}  // namespace game
