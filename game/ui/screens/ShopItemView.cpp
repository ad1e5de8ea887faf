#include "game/ui/screens/ShopItemView.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/ads/AdManager.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/progression/ShopMgr.h"
#include "game/ui/screens/ShopWindow.h"

namespace game {

namespace {

// The coin and badge sprites of each side's gold.
struct CoinLook {
  ShopType side;
  ShopItemView::CoinSprites sprites;
};
constexpr CoinLook COIN_LOOKS[] = {
    {ShopType::Angel, {"jinbi_1", "jinbi_tianshi"}},
    {ShopType::Demon, {"jinbi_2", "jinbi_emo"}},
};

void Paint(engine::ui::Graphic* graphic, std::string_view hex) {
  if (graphic) graphic->SetColor(ToolMgr::HexToColor(std::string(hex)));
}

void SetSprite(engine::ui::Image* image, const std::string& name) {
  if (image) ToolMgr::SetSprite(image, name, "UI", false);
}




// The placement's kind and number for a side's cloth, shoe or effect.
std::string SideItemPlacement(const RefShop& ref) {
  std::string kind = EnumName(ref.ShopItemType);
  std::string number = ref.Desc;
  if (ref.ShopItemType == ShopItemType::Effect) {
    kind = "Specialeffects";
  } else if (ref.ShopItemType != ShopItemType::Hair) {
    // Clothes and shoes count their placements from 0, their skins from 1.
    if (std::optional<int> id = Util::ParseInt(ref.Desc))
      number = Util::ToText(*id - 1);
    else
      engine::Log::Error("ShopItemView: skin id is not a number:" + ref.Desc);
  }
  return EnumName(ref.ShopType) + "_" + kind + "_" + number;
}

}  // namespace

ShopItemView::ShopItemView(engine::GameObject* tile) : tileGO(tile) {
  if (!tileGO) return;
  btnClick = tileGO->GetComponent<engine::ui::Button>();
  imgIcon = Util::GetChildControl<engine::ui::Image>(tileGO, "imgIcon");
  imgLock = Util::GetChildControl<engine::ui::Image>(tileGO, "imgLock");
  goCoinBtn = Util::GetChildObject(tileGO, "btnCoinUnlock");
  imgCoin = Util::GetChildControl<engine::ui::Image>(tileGO, "btnCoinUnlock/imgCoin");
  imgCoinType = Util::GetChildControl<engine::ui::Image>(tileGO, "btnCoinUnlock/imgCoin/imgCoinType");
  txtCoinNumber = Util::GetChildControl<engine::ui::Text>(tileGO, "btnCoinUnlock/Text");
  goAdBtn = Util::GetChildObject(tileGO, "btnAdUnlock");
  txtAdNumber = Util::GetChildControl<engine::ui::Text>(tileGO, "btnAdUnlock/Text");
  imgSelect = Util::GetChildControl<engine::ui::Image>(tileGO, "imgSelect");
  imgBg = Util::GetChildControl<engine::ui::Image>(tileGO, "itemBG");
  Util::AddListener(btnClick, this, "OnClick", [this] { OnClick(); });
  Util::SetActive(imgLock, false);
  Util::SetActive(imgIcon, true);
}

ShopItemView::~ShopItemView() {
  Util::RemoveListener(btnClick, this, "OnClick");
}

void ShopItemView::SetData(ShopItemInfo* info) {
  shopItemInfo = info;
  Util::SetActive(tileGO, true);
  Refresh();
}

void ShopItemView::ClearData() {
  shopItemInfo = nullptr;
  Util::SetActive(tileGO, false);
}

// The item's state is read from the store before the buttons follow it: the
// catalogue keeps a second record per item, and an unlock through that one
// would otherwise leave a price on an item already owned.
void ShopItemView::Refresh() {
  if (!shopItemInfo) return;
  const RefShop& ref = shopItemInfo->refShop;
  SetSprite(imgIcon, ref.IconName);
  ShowUnlockButtons();
  shopItemInfo->Refresh();
  if (shopItemInfo->itemState != ShopItemState::Lock) {
    Util::SetActive(goCoinBtn, false);
    Util::SetActive(goAdBtn, false);
  }
  Paint(imgSelect, SelectColor(ref.ShopType));
  Paint(imgBg, BgColor(ref.ShopItemType));
  Util::SetActive(imgSelect, shopItemInfo->itemState == ShopItemState::InUse);
}

const std::string& ShopItemView::SelectColor(ShopType side) const {
  switch (side) {
    case ShopType::Angel: return angelSelectColor;
    case ShopType::Demon: return demonSelectColor;
    case ShopType::Hair: break;
  }
  return hairSelectColor;
}

const std::string& ShopItemView::BgColor(ShopItemType kind) const {
  switch (kind) {
    case ShopItemType::Effect: return effectBgColor;
    case ShopItemType::Shoe: return shoesBgColor;
    default: return clothBgColor;
  }
}

void ShopItemView::ShowUnlockButtons() {
  const RefShop& ref = shopItemInfo->refShop;
  Util::SetActive(goCoinBtn, ref.UnLockType == UnLockType::Gold);
  Util::SetActive(goAdBtn, ref.UnLockType == UnLockType::Ad);
  if (ref.UnLockType == UnLockType::Ad && txtAdNumber)
    txtAdNumber->SetText(Util::ToText(shopItemInfo->ADCount()) + "/" + Util::ToText(ref.Param));
  if (ref.UnLockType == UnLockType::Gold) ShowPrice();
}

// Only for gold items: for an advertisement item CanUnLock would count a view.
void ShopItemView::ShowPrice() {
  const RefShop& ref = shopItemInfo->refShop;
  SetCoinSprites(imgCoin, imgCoinType, ref.ShopType);  // hair items keep the template's
  if (!txtCoinNumber) return;
  txtCoinNumber->SetText(Util::ToText(ref.Param));
  Paint(txtCoinNumber, shopItemInfo->CanUnLock() ? AFFORDABLE_COLOR : TOO_DEAR_COLOR);
}

void ShopItemView::OnClick() {
  if (!shopItemInfo) return;
  switch (shopItemInfo->itemState) {
    case ShopItemState::Lock:
      if (shopItemInfo->refShop.UnLockType == UnLockType::Ad)
        WatchForItem();
      else
        TryUnlock();
      break;
    case ShopItemState::CanUse:
      Wear();
      break;
    case ShopItemState::InUse:
      break;
  }
}

// The reward names the item asked for: by the time the advertisement ends the
// tile may show another category.
void ShopItemView::WatchForItem() {
  ShopItemInfo* info = shopItemInfo;
  Zentor::AdManager::Instance()->ShowRewardAD(GetADEvent(*info), [this, info] { TryUnlock(info); });
}

void ShopItemView::TryUnlock() {
  if (shopItemInfo) TryUnlock(shopItemInfo);
}

// Re-read before the attempt so that an item unlocked elsewhere is not paid twice.
void ShopItemView::TryUnlock(ShopItemInfo* info) {
  info->Refresh();
  if (info->TryUnLockItem() == UnLockItemResult::Success) return;  // the unlock messages refresh the grid
  if (info == shopItemInfo) Refresh();
  if (info->refShop.UnLockType == UnLockType::Gold)
    if (ShopWindow* window = ShopWindow::Instance()) window->ShowTip();
}

void ShopItemView::Wear() {
  const RefShop& ref = shopItemInfo->refShop;
  // Copied first: the worn-item message refreshes this tile while it runs.
  const ShopType side = ref.ShopType;
  const ShopItemType kind = ref.ShopItemType;
  const std::string desc = ref.Desc;
  ShopMgr::Instance().SetPlayerSkin(shopItemInfo->CategoryName(), desc);
  Send::SendMsg(SendType::SkinChange, MakePayload(side, kind, desc));
}

const ShopItemView::CoinSprites* ShopItemView::CoinSpritesOf(ShopType side) {
  for (const CoinLook& look : COIN_LOOKS)
    if (look.side == side) return &look.sprites;
  return nullptr;
}

void ShopItemView::SetCoinSprites(engine::ui::Image* coin, engine::ui::Image* badge, ShopType side) {
  if (const CoinSprites* sprites = CoinSpritesOf(side)) {
    SetSprite(coin, sprites->coin);
    SetSprite(badge, sprites->badge);
  }
}

std::string ShopItemView::GetADEvent(const ShopItemInfo& info) {
  const RefShop& ref = info.refShop;
  if (ref.ShopType == ShopType::Hair) return "Hairstyle_" + ref.Desc;
  return SideItemPlacement(ref);
}

}  // namespace game
