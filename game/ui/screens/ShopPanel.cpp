/*
 * Fills the shop's grid and sets its buttons from one selection, the pair shopType and
 * shopItemType. A new selection takes effect in Refresh, which reads the pair afresh, hands the
 * matching ShopMgr items to the tiles in order, then tints the background and updates the buttons.
 * SelectItemType changes the category here, while ShopWindow writes both fields itself and must
 * call Refresh afterwards. Tiles are cloned from a hidden template when first needed and kept for
 * reuse.
 */
#include "game/ui/screens/ShopPanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManager.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"

namespace game {

namespace {


// Null when ShopMgr has no entry for the side, or none for the category under it. The list is not
// copied and stays ShopMgr's.
const std::vector<ShopItemInfo*>* CategoryList(ShopType side, ShopItemType kind) {
  const auto* byKind = ShopMgr::Instance().itemInfoDic.Find(side);
  return byKind ? byKind->Find(kind) : nullptr;
}

}  // namespace

ShopPanel::ShopPanel(engine::GameObject* panel, ShopType type, ShopItemType itemType)
    : panelGO(panel), shopType(type), shopItemType(itemType) {
  if (!panelGO) return;
  imgBg = panelGO->GetComponent<engine::ui::Image>();
  if (engine::Transform* prefab = panelGO->GetTransform()->Find("items/item")) {
    itemPrefab = prefab->GetGameObject();
    itemPrefab->SetActive(false);
  }
  transListParent = panelGO->GetTransform()->Find("items");
  btnCloth = Util::GetChildControl<engine::ui::Button>(panelGO, "btnCloth");
  btnShoes = Util::GetChildControl<engine::ui::Button>(panelGO, "btnShoes");
  btnEffects = Util::GetChildControl<engine::ui::Button>(panelGO, "btnSpecial");
  btnFree = Util::GetChildControl<engine::ui::Button>(panelGO, "btnFree");
  imgBtnFreeCoin = Util::GetChildControl<engine::ui::Image>(panelGO, "btnFree/imgCoin");
  imgBtnFreeCoinType = Util::GetChildControl<engine::ui::Image>(panelGO, "btnFree/imgCoin/imgCoinType");
  // The lambdas hold this, so the destructor must take them off, and it finds them by these same
  // names.
  Util::AddListener(btnCloth, this, "OnBtnClothClick", [this] { SelectItemType(ShopItemType::Cloth); });
  Util::AddListener(btnShoes, this, "OnBtnShoesClick", [this] { SelectItemType(ShopItemType::Shoe); });
  Util::AddListener(btnEffects, this, "OnBtnEffectsClick", [this] { SelectItemType(ShopItemType::Effect); });
  Util::AddListener(btnFree, this, "OnBtnFreeClick", [this] { OnBtnFreeClick(); });
}

ShopPanel::~ShopPanel() {
  Util::RemoveListener(btnCloth, this, "OnBtnClothClick");
  Util::RemoveListener(btnShoes, this, "OnBtnShoesClick");
  Util::RemoveListener(btnEffects, this, "OnBtnEffectsClick");
  Util::RemoveListener(btnFree, this, "OnBtnFreeClick");
}

void ShopPanel::Refresh() {
  FillTiles();
  ColourBackground();
  ShowButtons();
}

// Tiles past the category's count stay made but hidden, for the next longer one.
void ShopPanel::FillTiles() {
  const std::vector<ShopItemInfo*>* list = CategoryList(shopType, shopItemType);
  // A missing category counts as zero items, so the last loop clears every tile and nothing of the
  // former selection stays on show.
  if (!list) engine::Log::Error("ShopPanel: no items for " + EnumName(shopType) + EnumName(shopItemType));
  const std::size_t count = list ? list->size() : 0;
  for (std::size_t i = 0; i < count; ++i)
    if (ShopItemView* tile = TileAt(i)) tile->SetData((*list)[i]);
  for (std::size_t i = count; i < itemProxyList.size(); ++i) itemProxyList[i]->ClearData();
}

// Grows the list until index exists; FillTiles counts upward, so each call adds one tile at most.
// Null means the template or its parent is missing, or the clone failed.
ShopItemView* ShopPanel::TileAt(std::size_t index) {
  while (itemProxyList.size() <= index) {
    if (!itemPrefab || !transListParent) return nullptr;
    engine::GameObject* copy = engine::Templates::Clone(*itemPrefab, transListParent);
    if (!copy) return nullptr;
    // Named by place ("item1" first) so that input scripts and tests can tap a cell.
    copy->SetName("item" + Util::ToText(static_cast<int>(itemProxyList.size()) + 1));
    // Name and cell both come from the size before push_back, which is the new tile's index: with
    // two tiles made, the third is "item3" in cell 2.
    PlaceInGrid(copy, itemProxyList.size());
    itemProxyList.push_back(std::make_unique<ShopItemView>(copy));
  }
  return itemProxyList[index].get();
}

// The template's tile sits in the first cell; the others follow it in rows as
// wide as the list's rect holds, spread over its width, with the same gap below.
void ShopPanel::PlaceInGrid(engine::GameObject* tile, std::size_t index) const {
  auto* rt = tile->GetComponent<engine::ui::RectTransform>();
  auto* first = itemPrefab->GetComponent<engine::ui::RectTransform>();
  auto* list = transListParent->GetGameObject()->GetComponent<engine::ui::RectTransform>();
  if (!rt || !first || !list) return;
  const engine::Vec2 cell = first->Size();
  const float width = list->Size().x;
  // With a list 660 wide and cells of 200 by 240, three columns fit, stepX is 220, and the spare
  // 20 is added to the height, so stepY is 260. Index 4 is column 1, row 1: x is 220 * 1.5 = 330,
  // y is 260 below the template's. The max calls prevent a division by zero and a count of no
  // columns.
  const int columns = std::max(1, static_cast<int>(width / std::max(cell.x, 1.0f)));
  const float stepX = width / static_cast<float>(columns);
  const float stepY = cell.y + (stepX - cell.x);
  const int column = static_cast<int>(index) % columns;
  const int row = static_cast<int>(index) / columns;
  const engine::Vec2 origin = first->AnchoredPosition();
  rt->SetAnchoredPosition({stepX * (static_cast<float>(column) + 0.5f), origin.y - stepY * static_cast<float>(row)});
}

void ShopPanel::ColourBackground() {
  const std::string& colour = shopItemType == ShopItemType::Effect ? effectBgColor
                              : shopItemType == ShopItemType::Shoe ? shoesBgColor
                                                                   : clothBgColor;
  if (imgBg) imgBg->SetColor(ToolMgr::HexToColor(colour));
}

void ShopPanel::ShowButtons() {
  const bool hair = shopType == ShopType::Hair;
  for (engine::ui::Button* button : {btnCloth, btnShoes, btnEffects, btnFree}) Util::SetActive(button, !hair);
  // The next Refresh on a side scales the buttons and sets the coin again.
  if (hair) return;
  ScaleCategoryButtons();
  ShopItemView::SetCoinSprites(imgBtnFreeCoin, imgBtnFreeCoinType, shopType);
}

void ShopPanel::ScaleCategoryButtons() {
  const std::pair<engine::ui::Button*, ShopItemType> buttons[] = {
      {btnCloth, ShopItemType::Cloth}, {btnShoes, ShopItemType::Shoe}, {btnEffects, ShopItemType::Effect}};
  for (const auto& [button, kind] : buttons) {
    if (!button) continue;
    engine::Transform* t = button->GetGameObject()->GetTransform();
    // Refresh may come again within SCALE_TIME; an older tween left running would pull the scale
    // towards its own end.
    engine::Tweens::Kill(t);
    engine::TweenTo::Scale(t, kind == shopItemType ? selectScale : defaultScale, SCALE_TIME);
  }
}

void ShopPanel::SelectItemType(ShopItemType type) {
  if (type == shopItemType) return;
  shopItemType = type;
  Refresh();
}

// The side is taken when the advertisement is asked for: it is the side the
// player saw on the button, whichever tab is shown when the reward arrives.
void ShopPanel::OnBtnFreeClick() {
  const ShopType side = shopType;
  const int32_t amount = rewardNum;
  const std::string_view placement = side == ShopType::Angel ? ANGEL_COINS_AD : DEMON_COINS_AD;
  // Refresh redraws the selection of that moment: 150 demon gold may be paid while the angel tab
  // is showing.
  Zentor::AdManager::Instance()->ShowRewardAD(placement, [this, side, amount] {
    CurrencyMgr::Instance().AddGold(side, amount);
    Refresh();
  });
}

}  // namespace game
