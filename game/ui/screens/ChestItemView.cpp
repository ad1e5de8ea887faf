/*
 * Runs one chest through a cycle: SetData closes it and draws its side, a click asks for it to
 * open, OpenChest reveals and pays the prize, and ClearData hides it. The click itself pays
 * nothing; it only sends a request, and the window passes the answer back to OpenChest. Because
 * isOpen blocks both steps, SetData has to run before the same chest can be used again.
 */
#include "game/ui/screens/ChestItemView.h"

#include "engine/core/Transform.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopItemInfo.h"

namespace game {

namespace {

// The coin and badge sprites of a chest's gold, by side.
struct GoldLook {
  ShopType side;
  const char* coin;
  const char* badge;
};
constexpr GoldLook GOLD_LOOKS[] = {
    {ShopType::Angel, "jinbi_1", "jinbi_tianshi"},
    {ShopType::Demon, "jinbi_2", "jinbi_emo"},
};

const GoldLook& LookOf(ShopType side) {
  for (const GoldLook& look : GOLD_LOOKS)
    if (look.side == side) return look;
  // A side without an entry gets the angel sprites, so callers always have a valid look.
  return GOLD_LOOKS[0];
}



}  // namespace

ChestItemView::ChestItemView(engine::GameObject* go, int32_t id) : itemGO(go), m_id(id) {
  if (!itemGO) return;
  btnChest = itemGO->GetComponent<engine::ui::Button>();
  rt = itemGO->GetComponent<engine::ui::RectTransform>();
  imgSkinGO = Util::GetChildObject(itemGO, "imgSkin");
  imgSkin = Util::GetChildControl<engine::ui::Image>(itemGO, "imgSkin");
  imgGoldGO = Util::GetChildObject(itemGO, "imgCoin");
  imgCoin = Util::GetChildControl<engine::ui::Image>(itemGO, "imgCoin");
  imgCoinType = Util::GetChildControl<engine::ui::Image>(itemGO, "imgCoin/imgCoinType");
  txtGold = Util::GetChildControl<engine::ui::Text>(itemGO, "imgCoin/Text");
  imgChestGO = Util::GetChildObject(itemGO, "chestclose");
  // The listener keeps this view's address, so the view must not move; the result window holds it
  // through a unique_ptr, which lets its list grow without moving it.
  Util::AddListener(btnChest, this, "OnBtnChestClick", [this] { OnBtnChestClick(); });
}

ChestItemView::~ChestItemView() {
  Util::RemoveListener(btnChest, this, "OnBtnChestClick");
}

// Views are reused from one chest room to the next, so this undoes everything the last opening
// left: the disabled button, the shown prize and the open flag.
void ChestItemView::SetData(int32_t gold) {
  if (btnChest) btnChest->interactable = true;
  goldNum = gold;
  if (txtGold) txtGold->SetText(Util::ToText(goldNum));
  Util::SetActive(imgGoldGO, false);
  Util::SetActive(imgSkinGO, false);
  Util::SetActive(imgChestGO, true);
  isOpen = false;
  Util::SetActive(itemGO, true);
  // A draw of 0 gives demon, anything else angel. The side is stored so that the sprites and the
  // payment in ShowGold agree.
  shopType = ToolMgr::Range(0, 2) == 0 ? ShopType::Demon : ShopType::Angel;
}

void ChestItemView::ClearData() {
  goldNum = 0;
  Util::SetActive(itemGO, false);
}

void ChestItemView::OnBtnChestClick() {
  // Returning before the button is disabled keeps a chest clickable when no key is left, so it can
  // be tried again once one is gained.
  if (isOpen || !LevelRewardMgr::Instance().IsKeyEnough()) return;
  // Disabled before the request goes out, so a second tap cannot ask again while the first is
  // being answered.
  if (btnChest) btnChest->interactable = false;
  Send::SendMsg(SendType::TryOpenChest, MakePayload(m_id, goldNum, rt));
}

// An open chest stays as it is: a repeated answer for it pays nothing more.
void ChestItemView::OpenChest(LevelRewardType type) {
  if (isOpen) return;
  // Any type other than Skin is paid as gold.
  if (type == LevelRewardType::Skin)
    ShowSkin();
  else
    ShowGold();
  Util::SetActive(imgChestGO, false);
  isOpen = true;
}

void ChestItemView::ShowSkin() {
  const SkinInfo& skin = LevelRewardMgr::Instance().CurSkinInfo();
  // An empty skin must be caught before its shop entries are followed.
  if (!skin.IsEmpty()) {
    ToolMgr::SetSprite(imgSkin, skin.CurRefShop->IconName);
    skin.ShopItemInfo->UnLock(true);
  }
  Util::SetActive(imgGoldGO, false);
  Util::SetActive(imgSkinGO, true);
}

void ChestItemView::ShowGold() {
  if (txtGold) txtGold->SetText(Util::ToText(goldNum));
  Util::SetActive(imgGoldGO, true);
  Util::SetActive(imgSkinGO, false);
  const GoldLook& look = LookOf(shopType);
  ToolMgr::SetSprite(imgCoin, look.coin);
  ToolMgr::SetSprite(imgCoinType, look.badge);
  // Pays exactly the amount on the label: with goldNum 50 the text reads "50" and 50 is added to
  // the drawn side.
  CurrencyMgr::Instance().AddGold(shopType, goldNum);
}

}  // namespace game
