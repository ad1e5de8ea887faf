/*
 * Runs the shop screen around one selected tab. SelectTab stores the side both here and in the
 * panel, and the two copies must agree, because the grid reads the panel's and the tabs, coins and
 * preview read this one. RefreshUI redraws those parts but not the grid, so callers refresh the
 * panel as well. Messages about items and balances come back through the bus and redraw from the
 * managers' current state. InitCtrl must run before the rest, since the other methods use
 * shopPanel without a check.
 */
#include "game/ui/screens/ShopWindow.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweenTo.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/PlayerView.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/MainWindow.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<ShopWindow> LISTENERS[] = {
    {SendType::UseItemChange, &ShopWindow::OnItemChange},
    {SendType::UnLockItemSuccess, &ShopWindow::OnItemChange},
    {SendType::GoldChange, &ShopWindow::OnGoldChange},
    {SendType::DemonGoldChange, &ShopWindow::OnDemonGoldChange},
};
}  // namespace

REGISTER_COMPONENT(ShopWindow);

namespace {


engine::ui::Shadow* LabelShadow(engine::ui::Button* tab) {
  return tab ? tab->GetGameObject()->GetComponentInChildren<engine::ui::Shadow>(true) : nullptr;
}

}  // namespace

// The shadows are looked up through the buttons, so the buttons come first. The panel object is
// made even when "Root/ShopPanel" is not found, which keeps shopPanel from being null. It starts
// on Angel to match shopType's initial value.
void ShopWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "Root/btnClose");
  btnHair = Util::GetChildControl<engine::ui::Button>(this, "Root/btnHair");
  btnAngel = Util::GetChildControl<engine::ui::Button>(this, "Root/btnAngel");
  btnDemon = Util::GetChildControl<engine::ui::Button>(this, "Root/btnDemon");
  shadowHair = LabelShadow(btnHair);
  shadowAngel = LabelShadow(btnAngel);
  shadowDemon = LabelShadow(btnDemon);
  imgCoin = Util::GetChildControl<engine::ui::Image>(this, "Root/imgCoinBg/imgCoin");
  imgCoinType = Util::GetChildControl<engine::ui::Image>(this, "Root/imgCoinBg/imgCoin/imgType");
  txtCoin = Util::GetChildControl<engine::ui::Text>(this, "Root/imgCoinBg/imgCoin/Text");
  txtTip = Util::GetChildControl<engine::ui::Text>(this, "Root/txtTip");
  engine::Transform* panel = GetGameObject()->GetTransform()->Find("Root/ShopPanel");
  shopPanel = std::make_unique<ShopPanel>(panel ? panel->GetGameObject() : nullptr, ShopType::Angel, ShopItemType::Cloth);
  shopPanel->Refresh();
  HideTip();
}

// The selected tab is not reset here; the grid, coins and preview are redrawn for whatever
// shopType holds.
void ShopWindow::OnOpen() {
  shopPanel->Refresh();
  RefreshUI();
  HideTip();
}

void ShopWindow::InitMsg() {
  RegisterMsgs<ShopWindow>(this, LISTENERS);
  Util::AddListener(btnClose, this, "OnBtnCloseClick", [this] { OnBtnCloseClick(); });
  Util::AddListener(btnAngel, this, "OnBtnAngelClick", [this] { SelectTab(ShopType::Angel); });
  Util::AddListener(btnDemon, this, "OnBtnDemonClick", [this] { SelectTab(ShopType::Demon); });
  Util::AddListener(btnHair, this, "OnBtnHairClick", [this] { SelectTab(ShopType::Hair); });
}

// Mirrors InitMsg: the same table and the same names, so a listener added there needs its removal
// here.
void ShopWindow::ClearMsg() {
  UnregisterMsgs<ShopWindow>(this, LISTENERS);
  Util::RemoveListener(btnClose, this, "OnBtnCloseClick");
  Util::RemoveListener(btnAngel, this, "OnBtnAngelClick");
  Util::RemoveListener(btnDemon, this, "OnBtnDemonClick");
  Util::RemoveListener(btnHair, this, "OnBtnHairClick");
}

void ShopWindow::RefreshUI() {
  MoveTabs();
  ColourTabs();
  ShowCoins();
  ShowPreview();
}

// Built from the current pointers at each call; a button that was not found is null in it, and the
// loops check for that.
std::array<std::pair<engine::ui::Button*, ShopType>, 3> ShopWindow::Tabs() const {
  return {{{btnAngel, ShopType::Angel}, {btnDemon, ShopType::Demon}, {btnHair, ShopType::Hair}}};
}

void ShopWindow::MoveTabs() {
  for (const auto& [tab, side] : Tabs()) {
    if (!tab) continue;
    engine::Transform* t = tab->GetGameObject()->GetTransform();
    // A quick second tap would otherwise leave two tweens moving the tab, one to 350.2 and one to
    // 375.
    engine::Tweens::Kill(t);
    engine::TweenTo::LocalMoveX(t, side == shopType ? selectX : defaultX, TAB_MOVE_TIME);
  }
}

void ShopWindow::ColourTabs() {
  const std::pair<engine::ui::Shadow*, ShopType> shadows[] = {
      {shadowAngel, ShopType::Angel}, {shadowDemon, ShopType::Demon}, {shadowHair, ShopType::Hair}};
  for (const auto& [tab, side] : Tabs())
    if (auto* image = tab ? tab->GetGameObject()->GetComponent<engine::ui::Image>() : nullptr)
      image->SetColor(ToolMgr::HexToColor(side == shopType ? selectColor : defaultColor));
  for (const auto& [shadow, side] : shadows)
    if (shadow) shadow->SetEffectColor(ToolMgr::HexToColor(side == shopType ? selectShadowColor : defaultShadowColor));
}

// Demon and hair share the demon balance. The hair tab hides the whole counter, yet its text is
// still set. SetCoinSprites gets Demon for hair because Hair has no sprites of its own.
void ShopWindow::ShowCoins() {
  const bool angel = shopType == ShopType::Angel;
  const CurrencyMgr& currency = CurrencyMgr::Instance();
  if (txtCoin) txtCoin->SetText(Util::ToText(angel ? currency.Gold() : currency.DemonGold()));
  // Hair is paid in demon gold.
  ShopItemView::SetCoinSprites(imgCoin, imgCoinType, angel ? ShopType::Angel : ShopType::Demon);
  if (engine::Transform* widget = GetGameObject()->GetTransform()->Find("Root/imgCoinBg"))
    widget->GetGameObject()->SetActive(shopType != ShopType::Hair);
}

void ShopWindow::ShowPreview() {
  ShopMgr& shop = ShopMgr::Instance();
  // OnBtnCloseClick turns the preview off, so it has to be turned on again here.
  if (engine::GameObject* preview = shop.goShopView.Get()) preview->SetActive(true);
  if (shop.shopViewPlayer) shop.shopViewPlayer->SetCloth(shopType);
}

// Leaving the hair tab brings the clothes back: the sides have no hair category.
void ShopWindow::SelectTab(ShopType type) {
  if (type == shopType) return;
  shopType = type;
  shopPanel->shopType = type;
  // The category survives a move between the two sides: shoes on Demon stay shoes on Angel. A
  // visit to hair overwrites it, so the way back starts at clothes. Both fields must be set before
  // the panel's Refresh, which looks up the pair.
  if (type == ShopType::Hair)
    shopPanel->shopItemType = ShopItemType::Hair;
  else if (shopPanel->shopItemType == ShopItemType::Hair)
    shopPanel->shopItemType = ShopItemType::Cloth;
  shopPanel->Refresh();
  RefreshUI();
}

void ShopWindow::OnBtnCloseClick() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.CloseWindow<ShopWindow>();
  windows.OpenWindow<MainWindow>();
  // After CloseWindow only the managers are used, none of this window's own members.
  if (engine::GameObject* preview = ShopMgr::Instance().goShopView.Get()) preview->SetActive(false);
}

void ShopWindow::ShowTip() {
  if (!txtTip) return;
  Util::SetActive(txtTip, true);
  // The old fade is stopped before the alpha is set, or it would go on lowering it. A second
  // failed purchase one second into the fade thus gets the full two seconds again.
  engine::Tweens::Kill(txtTip);
  txtTip->SetAlpha(1);
  engine::ui::UiTweenTo::Fade(txtTip, 0, TIP_FADE_TIME);
}

void ShopWindow::HideTip() {
  if (!txtTip) return;
  engine::Tweens::Kill(txtTip);
  Util::SetActive(txtTip, false);
}

// The payload is not read; the tiles are filled again from ShopMgr. The preview is not dressed
// again here.
void ShopWindow::OnItemChange(const Payload&) { shopPanel->Refresh(); }

// The counter shows one side's balance: a change of the other side's (a
// reward that arrives after a tab switch) must not overwrite it. The grid is
// refreshed too: a purchase refreshes it before its price is taken, and the
// other prices' red or black must follow the balance that is left.
void ShopWindow::OnGoldChange(const Payload&) {
  if (txtCoin && shopType == ShopType::Angel) txtCoin->SetText(Util::ToText(CurrencyMgr::Instance().Gold()));
  shopPanel->Refresh();
}

void ShopWindow::OnDemonGoldChange(const Payload&) {
  // The test is "not Angel" rather than "Demon" so that it covers hair too, the same split as in
  // ShowCoins.
  if (txtCoin && shopType != ShopType::Angel) txtCoin->SetText(Util::ToText(CurrencyMgr::Instance().DemonGold()));
  shopPanel->Refresh();
}

}  // namespace game
