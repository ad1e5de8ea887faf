/*
 * Fills and drives the home screen: InitCtrl finds the controls by path, ShowValues writes the
 * level row, coin counters, tip and side hint from the managers, and the click handlers hand over
 * to game states, windows or rewarded ads. InitMsg and ClearMsg pair up the button clicks and the
 * bus listeners in LISTENERS. The window holds no level or balance of its own, so a refresh reads
 * LevelMgr and CurrencyMgr again. InitCtrl has to run first, because the other methods work on the
 * pointers and lists it stores.
 */
#include "game/ui/screens/MainWindow.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/RateMgr.h"
#include "game/settings/SettingsMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/ShopWindow.h"
#include "game/ui/screens/SignWindow.h"
#include "game/ui/screens/TaskWindow.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<MainWindow> LISTENERS[] = {
    {SendType::GoldChange, &MainWindow::OnGoldChange},
    {SendType::DemonGoldChange, &MainWindow::OnDemonGoldChange},
    {SendType::PowerLevelChange, &MainWindow::OnProgressChange},
};
}  // namespace

REGISTER_COMPONENT(MainWindow);

namespace {

// Whether the object and every parent up to (not including) root are active
// themselves: "active" in the layout's sense, whether or not the window is open yet.
bool ActiveBelow(const engine::GameObject* go, const engine::GameObject* root) {
  // Walks up the parents from the object itself. The root's own active flag is not tested, so the
  // answer is the same while the window is still hidden.
  for (const engine::Transform* t = go->GetTransform(); t && t->GetGameObject() != root; t = t->Parent())
    if (!t->GetGameObject()->ActiveSelf()) return false;
  return true;
}

// The T components of the active objects under the one at path (that object
// included), in hierarchy order.
template <class T>
std::vector<T*> ActiveControlsUnder(const engine::Component* window, std::string_view path) {
  // The order found here matters: SetLevelProgress uses a control's index in the list as its place
  // in the block of levels.
  std::vector<T*> found;
  engine::Transform* root = window->GetGameObject()->GetTransform()->Find(path);
  // A missing path gives an empty list, and the loops in SetLevelProgress then do nothing.
  if (!root) return found;
  for (T* c : root->GetGameObject()->template GetComponentsInChildren<T>(true))
    if (ActiveBelow(c->GetGameObject(), window->GetGameObject())) found.push_back(c);
  return found;
}


}  // namespace

// The text, tip and ring pointers are tested for null where they are used, so a layout without one
// of them loses only that display. The entries of the two lists are used untested, as only found
// components get in.
void MainWindow::InitCtrl() {
  btnStart = Util::GetChildControl<engine::ui::Button>(this, "Root/btnStart");
  txtLevelList = ActiveControlsUnder<engine::ui::Text>(this, "Root/Level/LevelRoot");
  imgLevelList = ActiveControlsUnder<engine::ui::Image>(this, "Root/Level/ProgressRoot");
  txtAngelCoin = Util::GetChildControl<engine::ui::Text>(this, "Root/imgAngelCoinBg/imgCoin/Text");
  txtDemonCoin = Util::GetChildControl<engine::ui::Text>(this, "Root/imgDemonCoinBg/imgCoin/Text");
  btnShop = Util::GetChildControl<engine::ui::Button>(this, "Root/btnShop");
  btnAngelAd = Util::GetChildControl<engine::ui::Button>(this, "Root/btnAngelAd");
  btnDemonAd = Util::GetChildControl<engine::ui::Button>(this, "Root/btnDemonAd");
  engine::Transform* tip = GetGameObject()->GetTransform()->Find("Root/Tip");
  // Kept as the object rather than a control, so that switching it off hides the whole tip
  // together with its OK button.
  goTip = tip ? tip->GetGameObject() : nullptr;
  btnOK = Util::GetChildControl<engine::ui::Button>(this, "Root/Tip/btnOK");
  txtChooseTip = Util::GetChildControl<engine::ui::Text>(this, "Root/txtChooseTip");
  trCurrent = Util::GetChildControl<engine::ui::RectTransform>(this, "Root/Level/Current");
  btnSign = Util::GetChildControl<engine::ui::Button>(this, "Root/btnSign");
  btnTask = Util::GetChildControl<engine::ui::Button>(this, "Root/btnTask");
}

// Needs the controls from InitCtrl. OnOpen writes the same values again, which picks up a level or
// balance that changed in between.
void MainWindow::OnPreOpen() { ShowValues(); }

void MainWindow::OnOpen() {
  ShowValues();
  SettingsMgr::Instance()->PlaySound(SoundType::MusicMain, true);
  // Has to come before the look at openList below, which tells from the presence of RateWindow
  // whether the question was put.
  RateMgr::Instance().ShowRateWindow(LevelMgr::Instance().Level());
  // The rating question, asked once in the game's life, goes first; the day's
  // sign-in then waits for the next visit.
  const std::vector<std::string>& open = WindowMgr::Instance().openList;
  if (std::find(open.begin(), open.end(), "RateWindow") == open.end())
    SignWindow::OpenOnFirstVisit(LevelMgr::Instance().Level());
}

// Shared by OnPreOpen and OnOpen. The tip is switched off here, so one left showing at the last
// closing does not come back with the screen.
void MainWindow::ShowValues() {
  SetLevelProgress();
  RefreshUI();
  if (goTip) goTip->SetActive(false);
  ShowChooseTip();
}

// Each click is registered under a name as well as a lambda; the name is what ClearMsg uses to
// find it again.
void MainWindow::InitMsg() {
  Util::AddListener(btnStart, this, "OnBtnStartClick", [this] { OnBtnStartClick(); });
  Util::AddListener(btnShop, this, "OnBtnShopClick", [this] { OnBtnShopClick(); });
  Util::AddListener(btnAngelAd, this, "OnBtnAngelAdClick", [this] { OnBtnAngelAdClick(); });
  Util::AddListener(btnDemonAd, this, "OnBtnDemonClick", [this] { OnBtnDemonClick(); });
  Util::AddListener(btnOK, this, "OnBtnOKClick", [this] { OnBtnOKClick(); });
  Util::AddListener(btnSign, this, "OnBtnSignClick", [this] { OnBtnSignClick(); });
  Util::AddListener(btnTask, this, "OnBtnTaskClick", [this] { OnBtnTaskClick(); });
  RegisterMsgs<MainWindow>(this, LISTENERS);
}

// Mirrors InitMsg line by line. A button, owner or name that differs from the one registered there
// would not identify the same listener, so a new button needs a line in both methods.
void MainWindow::ClearMsg() {
  Util::RemoveListener(btnStart, this, "OnBtnStartClick");
  Util::RemoveListener(btnShop, this, "OnBtnShopClick");
  Util::RemoveListener(btnAngelAd, this, "OnBtnAngelAdClick");
  Util::RemoveListener(btnDemonAd, this, "OnBtnDemonClick");
  Util::RemoveListener(btnOK, this, "OnBtnOKClick");
  Util::RemoveListener(btnSign, this, "OnBtnSignClick");
  Util::RemoveListener(btnTask, this, "OnBtnTaskClick");
  UnregisterMsgs<MainWindow>(this, LISTENERS);
}

void MainWindow::OnBtnStartClick() {
  SettingsMgr::Instance()->PlaySound(SoundType::ClickUse, false);
  GameStateMgr::Instance().SwitchState(GameState::Battle);
}

void MainWindow::OnBtnShopClick() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.OpenWindow<ShopWindow>();
  windows.CloseWindow<MainWindow>();
}

void MainWindow::OnBtnAngelAdClick() {
  // The reward captures nothing from the window: the gold goes straight to CurrencyMgr whatever
  // this screen is doing when the advertisement ends. The counter is not written here but in
  // OnGoldChange.
  Zentor::AdManager::Instance()->ShowRewardAD(ANGEL_FREE, [] { CurrencyMgr::Instance().AddGold(ShopType::Angel, FREE_GOLD); });
}

void MainWindow::OnBtnDemonClick() {
  Zentor::AdManager::Instance()->ShowRewardAD(DEMON_FREE, [] { CurrencyMgr::Instance().AddGold(ShopType::Demon, FREE_GOLD); });
}

void MainWindow::OnBtnPowerClick() {
  Zentor::AdManager::Instance()->ShowRewardAD(POWER_FREE, [this] {
    PlayerMgr::Instance().AddProgressLevel();
    if (PlayerMgr::Instance().ProgressLevel() <= 1) ShowTip();
  });
}

void MainWindow::OnBtnSignClick() { WindowMgr::Instance().OpenWindow<SignWindow>(); }

void MainWindow::OnBtnTaskClick() { WindowMgr::Instance().OpenWindow<TaskWindow>(); }

void MainWindow::ShowTip() {
  if (goTip) goTip->SetActive(true);
}

void MainWindow::OnBtnOKClick() {
  if (goTip) goTip->SetActive(false);
}

void MainWindow::RefreshUI() {
  if (txtAngelCoin) txtAngelCoin->SetText(Util::ToText(CurrencyMgr::Instance().Gold()));
  if (txtDemonCoin) txtDemonCoin->SetText(Util::ToText(CurrencyMgr::Instance().DemonGold()));
}

// The payload is ignored and the balance read afresh, so the counter shows the current total
// rather than a value carried by the message.
void MainWindow::OnGoldChange(const Payload&) {
  if (txtAngelCoin) txtAngelCoin->SetText(Util::ToText(CurrencyMgr::Instance().Gold()));
}

void MainWindow::OnDemonGoldChange(const Payload&) {
  if (txtDemonCoin) txtDemonCoin->SetText(Util::ToText(CurrencyMgr::Instance().DemonGold()));
}

void MainWindow::SetLevelProgress() {
  const int level = LevelMgr::Instance().Level();
  // How many levels of the current block lie behind the player, 0 to 4 for levels from 1 up. Level
  // 7 gives 6 % 5 = 1, level 10 gives 4, and level 11 starts a new block with 0.
  const int passed = (level - 1) % LEVELS_PER_BLOCK;
  // level - passed is the first number of the block: for level 7 that is 6, so five texts read 6
  // to 10.
  for (std::size_t i = 0; i < txtLevelList.size(); ++i)
    // Wider than the level: the last block's numbers run past the int32 limit.
    txtLevelList[i]->SetText(Util::ToText(static_cast<long long>(level) - passed + static_cast<long long>(i)));
  // Both colours are parsed once, before the loop. HexToColor is given a std::string, hence the
  // conversion from the string_view constants.
  const engine::Color passedColor = ToolMgr::HexToColor(std::string(PASSED_COLOR));
  const engine::Color openColor = ToolMgr::HexToColor(std::string(OPEN_COLOR));
  // Images before index passed are marked as done; the current level, at index passed, keeps the
  // open colour. At level 7 only the first image is coloured as passed.
  for (std::size_t i = 0; i < imgLevelList.size(); ++i)
    imgLevelList[i]->SetColor(static_cast<int>(i) < passed ? passedColor : openColor);
  // Guards the index into imgLevelList: with fewer active images than the block needs, the ring
  // stays where it was. The position is copied as it is, with no conversion between the parents of
  // the ring and the mark, so the layout has to keep the two lined up.
  if (trCurrent && static_cast<std::size_t>(passed) < imgLevelList.size())
    if (auto* mark = imgLevelList[passed]->GetComponent<engine::ui::RectTransform>())
      trCurrent->SetAnchoredPosition(mark->AnchoredPosition());
}

// Levels 1 and 2 teach the run first; bonus levels have no side to choose.
void MainWindow::ShowChooseTip() {
  if (!txtChooseTip) return;
  const LevelMgr& level = LevelMgr::Instance();
  // Set both ways on each call, since the level may have changed since the last opening: hidden at
  // level 2, shown at level 3, hidden again on a bonus level.
  txtChooseTip->GetGameObject()->SetActive(!level.isBonus && level.Level() > 2);
}

}  // namespace game
