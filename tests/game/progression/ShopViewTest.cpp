// The shop's preview character: dressed from the store when the catalogue
// starts, then by every skin change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/gameplay/PlayerView.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Works with the table from the assets folder and a real character model. The preview object has
// to stand in the scene before ShopMgr::Init, which fills goShopView and shopViewPlayer.
class ShopViewTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
    std::ifstream in(std::string(ENGINE_DEFAULT_ASSETS) + "/refdata/shop.txt");
    std::stringstream text;
    text << in.rdbuf();
    engine::LogCapture quiet;
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", text.str(), 2, 3));
    // The start-up scene's preview: inactive, the character under it.
    engine::GameObject* view = engine::GameObject::Create("ShopView");
    engine::Templates::Instantiate("Prefab/Character/Model", view->GetTransform())->SetName("Model");
    view->SetActive(false);
  }
  void TearDown() override {
    // The shop keeps pointers to the preview, so it is cleared before the scene reset destroys
    // those objects.
    ShopMgr::Instance().Clear();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }
  // The name of the one piece shown in a skin set under the character's "Bip001".
  static std::string Shown(std::string_view set) {
    // The set is a path below the character, which is why the hair can be reached through a chain
    // of bones. A missing set gives a text that matches no piece id and names the path in the
    // failure.
    engine::Transform* root = ShopMgr::Instance().shopViewPlayer->GetTransform()->Find(set);
    if (!root) return "no set " + std::string(set);
    // Joins the names of all active children, so two visible pieces would give something like "12"
    // and none an empty text; both fail a comparison with one id. ActiveSelf looks at the piece's
    // own flag, so this also works while the whole preview is hidden.
    std::string shown;
    for (int i = 0; i < root->ChildCount(); ++i)
      if (root->GetChild(i)->GetGameObject()->ActiveSelf()) shown += root->GetChild(i)->GetGameObject()->Name();
    return shown;
  }
};

TEST_F(ShopViewTest, ThePreviewWearsWhatTheStoreHoldsOnceTheFirstItemsArePutOnAgain) {
  // Worn at the end of the last session; every start puts the first items on again.
  LocalSave::SetString("AngelCloth", "3");
  // Neither id has an unlock in the store, so Init replaces the "3" and the "2" by "1", and the
  // preview must show the replacement and not the ids written here. Both have to be stored before
  // Init runs.
  LocalSave::SetString("DemonShoe", "2");
  CurrencyMgr::Instance().Init();
  ShopMgr::Instance().Init();
  ASSERT_NE(ShopMgr::Instance().shopViewPlayer, nullptr);
  EXPECT_FALSE(ShopMgr::Instance().goShopView->ActiveSelf()) << "hidden until the shop shows it";
  EXPECT_EQ(LocalSave::GetString("AngelCloth", ""), "1");
  EXPECT_EQ(Shown("AngelCloths"), "1");
  EXPECT_EQ(Shown("DemonShoes"), "1");
}

TEST_F(ShopViewTest, EverySkinChangeDressesThePreview) {
  CurrencyMgr::Instance().Init();
  ShopMgr::Instance().Init();
  struct Change {
    ShopType type;
    ShopItemType kind;
    const char* id;
    const char* set;
  };
  // Type and kind together select the set, and the id is the name of the piece in it. Hair hangs
  // below the head bone and so needs the full path, while the other sets sit directly under the
  // character.
  const Change changes[] = {
      {ShopType::Angel, ShopItemType::Cloth, "4", "AngelCloths"},
      {ShopType::Demon, ShopItemType::Cloth, "2", "DemonCloths"},
      {ShopType::Demon, ShopItemType::Shoe, "3", "DemonShoes"},
      {ShopType::Hair, ShopItemType::Hair, "5",
       "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Spine3/Bip001 Neck/Bip001 Head/NormalHair/Hairs"},
  };
  for (const Change& c : changes) {
    // Sent without any unlock, so the preview follows the message alone. The id is wrapped in a
    // std::string because a payload value is read back by its exact type, and a const char* would
    // not match.
    Send::SendMsg(SendType::SkinChange, MakePayload(c.type, c.kind, std::string(c.id)));
    EXPECT_EQ(Shown(c.set), c.id) << c.set;
  }
}

}  // namespace
}  // namespace game
