/*
 * Runs the battle screen between the managers that hold the run's state and the player's finger.
 * InitCtrl looks the controls up once, and each open copies level, coins and keys from the
 * managers through ShowValues, after which messages keep the display current. Finger events travel
 * the other way: the handlers first update the hint flags, or in a drag forward first, and pass
 * the event on through Send. The flags fingerDown, helpWanted, isSpin, isChange and hasDragged
 * carry state between handlers, so a change to one handler has to respect the others. Keys, tips
 * and coins in flight are pooled objects under this window, reset before reuse.
 */
#include "game/ui/screens/BattleWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweenTo.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/TargetPlayerType.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/settings/SettingsMgr.h"
#include "game/ui/SideLayout.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/CoinProxy.h"
#include "game/ui/screens/PauseWindow.h"

// The spin wheel is built apart from this screen; until it lands, a tap on a waiting wheel only logs.
#if __has_include("game/gameplay/SpinProxy.h")
#include "game/gameplay/SpinProxy.h"
// Calls on a SpinProxy object belong behind this macro: without the header the rest of the file
// needs no more than a pointer to the type.
#define BATTLE_WINDOW_HAS_SPIN_PROXY 1
#endif

namespace game {

REGISTER_COMPONENT(BattleWindow);

namespace {

using engine::ui::EventTriggerType;
using engine::ui::PointerEventData;

// The messages the screen listens to while it is open.
constexpr MsgListener<BattleWindow> LISTENERS[] = {
    {SendType::BalanceValueChange, &BattleWindow::OnBalanceValueChange},
    {SendType::EnergyValueChange, &BattleWindow::OnEnergyValueChange},
    {SendType::GoldChange, &BattleWindow::OnGoldChange},
    {SendType::DemonGoldChange, &BattleWindow::OnDemonGoldChange},
    {SendType::ShowSpin, &BattleWindow::OnShowSpin},
    {SendType::ChangeLevelType, &BattleWindow::OnChangeLevelType},
};

constexpr const char* LEVEL_PREFIX = "Level ";
// The sides' tip colours: the interface's angel gold and a demon violet, apart by lightness too.
constexpr const char* TIP_ANGEL = "FFD34D";
constexpr const char* TIP_DEMON = "B04AE0";
constexpr int LAST_LEVEL_WITHOUT_CHOOSE_TIP = 2;
constexpr int DRAG_HINT_LEVEL = 1;

// A descendant by its slash path, or null; transforms are not components, so
// Util::GetChildControl does not reach them.
engine::Transform* ChildAt(const engine::Component* window, std::string_view path) {
  return window->GetTransform()->Find(path);
}

// A control the template lacks is skipped, so one absent counter does not stop the others from
// being written.
void SetNumber(engine::ui::Text* text, int value) {
  if (text) text->SetText(Util::ToText(value));
}
// Stops a running fill first, so quick changes never race two tweens on one bar.
void FillTo(engine::ui::Image* bar, float amount) {
  if (!bar) return;
  engine::Tweens::Kill(bar);
  engine::ui::UiTweenTo::Fill(bar, amount, BattleWindow::FILL_TIME);
}
void BackToPool(engine::GameObject* go) { ObjectPool::Instance().Recycle(go, false); }

// Null is a normal argument here, because a ShowSpin message may carry a null wheel that
// OnPointerDown later passes on.
void StartSpin(SpinProxy* wheel) {
  if (!wheel) return;
#ifdef BATTLE_WINDOW_HAS_SPIN_PROXY
  wheel->StartSpin();
#else
  engine::Log::Info("BattleWindow: SpinProxy.StartSpin not built yet");
#endif
}

}  // namespace

// The paths are relative to the window and must match the names in its template. The lookups come
// before the two calls at the end, since AdaptToTallScreen moves the trRoot found here.
void BattleWindow::InitCtrl() {
  etCtrl = Util::GetChildControl<engine::ui::EventTrigger>(this, "imgCtrl");
  imgPlayer = Util::GetChildControl<engine::ui::Image>(this, "Root/imgPlayer");
  txtLevel = Util::GetChildControl<engine::ui::Text>(this, "Root/txtLevel");
  trRoot = Util::GetChildControl<engine::ui::RectTransform>(this, "Root");
  imgFillAngel = Util::GetChildControl<engine::ui::Image>(this, "Root/nengliang_icon/imgFillAngel");
  imgFillDemon = Util::GetChildControl<engine::ui::Image>(this, "Root/nengliang_icon/imgFillDemon");
  help = ChildAt(this, "Root/txtHelp");
  spin = ChildAt(this, "Root/txtSpin");
  txtAngelCoin = Util::GetChildControl<engine::ui::Text>(this, "Root/imgAngelCoinBg/imgCoin/Text");
  txtDemonCoin = Util::GetChildControl<engine::ui::Text>(this, "Root/imgDemonCoinBg/imgCoin/Text");
  // Shares its object with txtLevel: the level label is also the button that opens the cheat
  // window.
  cheat = Util::GetChildControl<engine::ui::Button>(this, "Root/txtLevel");
  btnPause = Util::GetChildControl<engine::ui::Button>(this, "Root/btnPause");
  trAddTip = ChildAt(this, "Root/txtAddTip");
  goType = Util::GetChildObject(this, "xuanzebiao");
  goAngel = Util::GetChildObject(this, "xuanzebiao/Tianshi");
  goDemon = Util::GetChildObject(this, "xuanzebiao/Emo");
  txtChooseTip = Util::GetChildControl<engine::ui::Text>(this, "Root/txtChooseTip");
  goDragHint = Util::GetChildObject(this, "Root/imgDragHint");
  trDragHand = ChildAt(this, "Root/imgDragHint/imgHand");
  FindKeyIcons();
  AdaptToTallScreen();
}

// Child order under key_0 decides which icon stands for which key: the nth key uses index n - 1.
// Without that object the list stays empty, and AddKey then takes its branch without a flight.
void BattleWindow::FindKeyIcons() {
  imgKeyList.clear();
  engine::Transform* keys = ChildAt(this, "Root/key_0");
  if (!keys) return;
  for (int i = 0; i < keys->ChildCount(); ++i) imgKeyList.emplace_back(keys->GetChild(i)->GetGameObject());
}

// The width test prevents a division by zero, and the casts keep the fraction: 2340 by 1080 gives
// about 2.17, where integer division would give 2. A ratio exactly equal to TALL_SCREEN_RATIO does
// not count as tall.
bool BattleWindow::IsTallScreen(int width, int height) {
  return width > 0 && static_cast<float>(height) / static_cast<float>(width) > TALL_SCREEN_RATIO;
}

// The offset is subtracted from the current position, so a second run would shift the root again.
// Being called from InitCtrl, which runs once per window, keeps it to a single shift.
void BattleWindow::AdaptToTallScreen() {
  if (!IsTallScreen(engine::Screen::Width(), engine::Screen::Height())) return;
  if (trRoot) trRoot->SetAnchoredPosition(trRoot->AnchoredPosition() - engine::Vec2(0, TALL_ROOT_OFFSET));
  if (engine::Camera* camera = engine::Camera::Main()) camera->fieldOfView = TALL_FIELD_OF_VIEW;
}

// Runs before the window is activated, so the open animation already shows current numbers instead
// of those from the last open.
void BattleWindow::OnPreOpen() { ShowValues(); }

// ShowValues hides the spin label, so isSpin has to drop with it; otherwise the next press would
// start a wheel that is no longer offered. Clearing isChange lets the new run accept a side again.
void BattleWindow::OnOpen() {
  ShowValues();
  isSpin = false;
  isChange = false;
  SettingsMgr::Instance()->PlaySound(SoundType::MusicBattle, true);
}

// What the window shows of the managers' state; run before the fade-in and again when it ends.
void BattleWindow::ShowValues() {
  if (txtLevel) txtLevel->SetText(LEVEL_PREFIX + Util::ToText(LevelMgr::Instance().Level()));
  // ClearMsg removes the release listener, so a finger held while the window closed may never
  // report its release. Without this reset the help text would stay hidden after reopening.
  fingerDown = false;
  SetHelp(false);
  SetSpin(false);
  SetNumber(txtAngelCoin, CurrencyMgr::Instance().Gold());
  SetNumber(txtDemonCoin, CurrencyMgr::Instance().DemonGold());
  RefreshKey(LevelRewardMgr::Instance().KeyCount());
  Util::SetActive(goType, false);
  ShowChooseTip();
  ShowDragHint();
}

// Neither open hook resets hasDragged, so once the player has dragged, later opens of this window
// on the same level leave the hint hidden.
void BattleWindow::ShowDragHint() {
  const LevelMgr& level = LevelMgr::Instance();
  Util::SetActive(goDragHint, !hasDragged && !level.isBonus && level.Level() == DRAG_HINT_LEVEL);
}

// The hand's swing is only seen, and worked out from the clock alone: while
// nothing draws it waits, and the first drawn frame shows it where it belongs.
void BattleWindow::Update() {
  if (!engine::World::Get().Drawing()) return;
  if (!goDragHint || !goDragHint->ActiveSelf() || !trDragHand) return;
  engine::Vec3 p = trDragHand->LocalPosition();
  // The x is set outright and not added to, so the hand stays between -DRAG_HINT_SWING and
  // +DRAG_HINT_SWING and cannot drift. Unscaled time keeps it swinging whatever the game's time
  // scale.
  p.x = DRAG_HINT_SWING * std::sin(engine::Time::UnscaledNow() * DRAG_HINT_SPEED);
  trDragHand->SetLocalPosition(p);
}

// Levels 1 and 2 hide the tip and level 3 is the first to show it; a bonus level hides it at any
// number. OnChangeLevelType hides it again once a side is taken.
void BattleWindow::ShowChooseTip() {
  const LevelMgr& level = LevelMgr::Instance();
  if (txtChooseTip) Util::SetActive(txtChooseTip->GetGameObject(), !level.isBonus && level.Level() > LAST_LEVEL_WITHOUT_CHOOSE_TIP);
}

// Runs on each open, so whatever is added here needs its removal in ClearMsg with the same
// control, event, owner and name string. A listener left behind would meet its own duplicate on
// the next open.
void BattleWindow::InitMsg() {
  if (etCtrl) {
    Util::AddListener(etCtrl, EventTriggerType::PointerDown, this, "OnPointerDown",
                      [this](const PointerEventData& d) { OnPointerDown(d); });
    Util::AddListener(etCtrl, EventTriggerType::Drag, this, "OnPointerDrag",
                      [this](const PointerEventData& d) { OnPointerDrag(d); });
    Util::AddListener(etCtrl, EventTriggerType::PointerUp, this, "OnPointerUp",
                      [this](const PointerEventData& d) { OnPointerUp(d); });
  }
  // ClearMsg passes the same table, so a message added to LISTENERS is registered and unregistered
  // without further edits.
  RegisterMsgs<BattleWindow>(this, LISTENERS);
  Util::AddListener(cheat, this, "OnBtnCheatClick", [this] { OnBtnCheatClick(); });
  Util::AddListener(btnPause, this, "OnBtnPauseClick", [] { PauseWindow::PauseRun(); });
}

void BattleWindow::ClearMsg() {
  if (etCtrl) {
    Util::RemoveListener(etCtrl, EventTriggerType::PointerDown, this, "OnPointerDown");
    Util::RemoveListener(etCtrl, EventTriggerType::Drag, this, "OnPointerDrag");
    Util::RemoveListener(etCtrl, EventTriggerType::PointerUp, this, "OnPointerUp");
  }
  UnregisterMsgs<BattleWindow>(this, LISTENERS);
  Util::RemoveListener(cheat, this, "OnBtnCheatClick");
  Util::RemoveListener(btnPause, this, "OnBtnPauseClick");
}

// The player controller gets the press first; a waiting wheel starts on the same tap.
void BattleWindow::OnPointerDown(const PointerEventData& data) {
  fingerDown = true;
  // Only the object is hidden; helpWanted stays true, which is how OnPointerUp knows to bring the
  // text back.
  if (helpWanted) Util::SetActive(help, false);
  Send::SendMsg(SendType::PointerDown, MakePayload(data));
  if (!isSpin) return;
  SetSpin(false);
  // Cleared before the wheel starts, so each ShowSpin message is good for one start and further
  // taps only steer.
  isSpin = false;
  if (spinProxy) SettingsMgr::Instance()->PlaySound(SoundType::Spin, false);
  StartSpin(spinProxy);
}

// Each drag is forwarded, but the hint is dealt with on the first one alone.
void BattleWindow::OnPointerDrag(const PointerEventData& data) {
  Send::SendMsg(SendType::PointerDrag, MakePayload(data));
  if (hasDragged) return;
  hasDragged = true;
  Util::SetActive(goDragHint, false);
}

void BattleWindow::OnPointerUp(const PointerEventData& data) {
  fingerDown = false;
  if (helpWanted) Util::SetActive(help, true);
  Send::SendMsg(SendType::PointerUp, MakePayload(data));
}

// The balance b is centred on 0.5, and this bar grows as b falls: 0.5 gives 0, 0.2 gives (0.5 -
// 0.2) * 2 = 0.6, and 0 or less gives a full 1.
float BattleWindow::AngelFill(float b) { return std::clamp((0.5f - b) * 2.0f, 0.0f, 1.0f); }

// Mirror of AngelFill: 0.75 gives 0.5 here and, clamped from -0.5, 0 there. At most one of the two
// bars is therefore above empty.
float BattleWindow::DemonFill(float b) { return std::clamp((b - 0.5f) * 2.0f, 0.0f, 1.0f); }

void BattleWindow::OnBalanceValueChange(const Payload& objs) {
  std::optional<float> b = PayloadAt<float>(objs, 0);
  // A payload without a float in first place leaves both bars as they are.
  if (!b) return;
  FillTo(imgFillAngel, AngelFill(*b));
  FillTo(imgFillDemon, DemonFill(*b));
}

// The total is read from CurrencyMgr and the payload ignored, so a repeated message cannot make
// the counter drift.
void BattleWindow::OnGoldChange(const Payload&) { SetNumber(txtAngelCoin, CurrencyMgr::Instance().Gold()); }

void BattleWindow::OnDemonGoldChange(const Payload&) { SetNumber(txtDemonCoin, CurrencyMgr::Instance().DemonGold()); }

void BattleWindow::OnShowSpin(const Payload& objs) {
  std::optional<SpinProxy*> wheel = PayloadAt<SpinProxy*>(objs, 0);
  // This rejects a payload without a wheel entry, not a null pointer inside one. With a null wheel
  // the label still appears, and the next tap hides it without sound or spin.
  if (!wheel) return;
  spinProxy = *wheel;
  SetSpin(true);
  isSpin = true;
}

// The first readable side wins until the next OnOpen clears isChange. A payload without a side
// returns before the flag is set, so a later message can still choose.
void BattleWindow::OnChangeLevelType(const Payload& objs) {
  if (isChange) return;
  std::optional<TargetPlayerType> side = PayloadAt<TargetPlayerType>(objs, 0);
  if (!side) return;
  Util::SetActive(goAngel, *side == TargetPlayerType::Angel);
  Util::SetActive(goDemon, *side == TargetPlayerType::Demon);
  Util::SetActive(goType, true);
  isChange = true;
  if (txtChooseTip) Util::SetActive(txtChooseTip->GetGameObject(), false);
}

// The hint names the way the stairs go (up to heaven on the angel side) and
// keeps out of the way of the finger that is already holding.
void BattleWindow::SetHelp(bool show) {
  // The wish is stored apart from what is visible: help requested while the finger is down stays
  // hidden here and appears on release.
  helpWanted = show;
  if (show && help) {
    // Read at the moment of showing, so the wording does not follow later balance changes until
    // SetHelp runs again. A balance of exactly 0 gives the downward hint.
    const bool up = PlayerMgr::Instance().transformation.balanceValue > 0;
    if (auto* text = Util::GetChildControl<engine::ui::Text>(help->GetGameObject(), "Text")) {
      text->SetText(up ? CLIMB_UP_HINT : CLIMB_DOWN_HINT);
      text->SetColor(ToolMgr::HexToColor(up ? CLIMB_UP_COLOUR : CLIMB_DOWN_COLOUR));
    }
  }
  Util::SetActive(help, show && !fingerDown);
}

void BattleWindow::SetSpin(bool show) { Util::SetActive(spin, show); }

// Sets every icon, lit or not, so it can also lower the display: a count of 2 lights indexes 0 and
// 1 and turns the rest off. A count above the list's size lights them all.
void BattleWindow::RefreshKey(int count) {
  for (size_t i = 0; i < imgKeyList.size(); ++i) Util::SetActive(imgKeyList[i].Get(), static_cast<int>(i) < count);
}

// The result is local to the window, so it suits only objects parented directly under it, as the
// key in AddKey is.
engine::Vec3 BattleWindow::WorldToWindowPoint(engine::Vec3 worldPos) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Warning("BattleWindow: no main camera to place a flight; it starts at the centre");
    return {0, 0, 0};
  }
  return CoinProxy::ScreenToWindowPoint(camera->WorldToScreenPoint(worldPos), GetTransform());
}

void BattleWindow::AddKey(int count, engine::Vec3 worldPos) {
  // count is the number of keys held including the new one, so the third key flies to index 2. The
  // range tests must stay ahead of the lookup, which would otherwise read outside the list.
  if (count < 1 || count > static_cast<int>(imgKeyList.size()) || !imgKeyList[count - 1].Get()) {
    engine::Log::Warning("BattleWindow: no key icon " + Util::ToText(count) + "; the keys are shown without a flight");
    RefreshKey(count);
    return;
  }
  engine::GameObject* key = ObjectPool::Instance().Get("", "key", GetTransform(), true);
  if (!key) {
    RefreshKey(count);
    return;
  }
  key->GetTransform()->SetLocalPosition(WorldToWindowPoint(worldPos));
  // A world position, unlike the start just set, which is local to the window.
  engine::Vec3 target = imgKeyList[count - 1]->GetTransform()->Position();
  // The tween can outlive the window, so the callback asks this reference for it and skips the
  // refresh when it is gone. The icon lights only when the key lands.
  engine::Ref<BattleWindow> self(this);
  engine::TweenTo::Move(key->GetTransform(), target, KEY_FLY_TIME).OnComplete([self, key, count] {
    if (BattleWindow* window = self.Get()) window->RefreshKey(count);
    BackToPool(key);
  });
}

void BattleWindow::ShowAddTip(bool isAngel, bool isAdd) {
  engine::GameObject* tip = ObjectPool::Instance().Get("", "TxtAddTip", GetTransform(), true);
  if (!tip) return;
  auto* text = tip->GetComponent<engine::ui::Text>();
  if (text) {
    text->SetColor(ToolMgr::HexToColor(isAngel ? TIP_ANGEL : TIP_DEMON));
    // A tip from the pool may still carry the zero alpha its last fade ended on. The new fade
    // waits TIP_TIME * TIP_HOLD and lasts the remainder, so it ends together with the rise.
    text->SetAlpha(1);
    text->SetText(isAdd ? "+1" : "-1");
    engine::Tweens::Kill(text);
    // Fully readable for the first part of its rise, then it fades.
    engine::ui::UiTweenTo::Fade(text, 0, TIP_TIME * (1 - TIP_HOLD)).SetDelay(TIP_TIME * TIP_HOLD);
  }
  engine::Transform* t = tip->GetTransform();
  engine::Tweens::Kill(t);
  if (trAddTip) t->SetPosition(trAddTip->Position());
  // Each tip starts in the next of a few places, so quick pick-ups never stack into one blot.
  const int lane = tipLane;
  // The index wraps to 0 after TIP_LANES - 1. Lane 0 starts 0.6 * TIP_STAGGER_Y to the left at
  // base height, lane 1 is centred one step up, and each further lane goes the same amount right
  // and up. The shift builds on the current local position, so it must follow SetPosition.
  tipLane = (tipLane + 1) % TIP_LANES;
  t->SetLocalPosition(t->LocalPosition() + engine::Vec3((lane - 1) * TIP_STAGGER_Y * 0.6f, lane * TIP_STAGGER_Y, 0));
  t->SetLocalScale(engine::Vec3(TIP_POP_SCALE));
  engine::TweenTo::Scale(t, 1.0f, TIP_POP_TIME);
  const float side = static_cast<float>(SideLayout::X(isAngel));
  // The sideways and upward moves run together on separate axes, both relative to the lane's
  // start, so the tip drifts diagonally towards its side's edge.
  engine::TweenTo::LocalMoveX(t, side * TIP_SIDE_X, TIP_TIME).SetRelative();
  // Of the tip's tweens only this one has an end callback, so the tip is recycled once. It lasts
  // the full TIP_TIME; a shorter tween in its place would cut the fade off.
  engine::TweenTo::LocalMoveY(t, TIP_RISE, TIP_TIME).SetRelative().OnComplete([tip] {
    tip->GetTransform()->SetLocalScale(engine::Vec3(1));
    BackToPool(tip);
  });
}

engine::Vec3 BattleWindow::CounterPos(bool isAngel) const {
  engine::ui::Text* counter = isAngel ? txtAngelCoin : txtDemonCoin;
  if (!counter) return {0, 0, 0};
  engine::Transform* t = counter->GetTransform();
  // The counter text sits inside the coin icon, so its parent's position makes coins land on the
  // icon and not on the digits.
  return t->Parent() ? t->Parent()->Position() : t->Position();
}

void BattleWindow::CreateCoinEffect(bool isAngel, engine::Vec3 worldPos, int count) {
  engine::Camera* camera = engine::Camera::Main();
  // The start is in screen pixels while the end from CounterPos is a world position; MoveToTraget
  // receives them in that mix. Without a main camera the coins start from the middle of the
  // screen.
  engine::Vec3 start = camera ? camera->WorldToScreenPoint(worldPos)
                              : engine::Vec3(engine::Screen::Width() / 2, engine::Screen::Height() / 2, 0);
  engine::Vec3 end = CounterPos(isAngel);
  // A lone coin gets radius 0 and a group gets 1. A count of 0 or less launches nothing.
  float radius = count == 1 ? 0.0f : 1.0f;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = ObjectPool::Instance().Get("", "Coin", GetTransform(), true);
    // Ends the burst when the pool gives no coin; those already launched fly on. The counters do
    // not depend on the flights, as the gold messages update them.
    if (!coin) return;
    CoinProxy* proxy = Util::AddMissingComponent<CoinProxy>(coin);
    proxy->ChangeImage(isAngel);
    proxy->MoveToTraget(start, end, COIN_FLY_TIME, radius);
  }
}

// Opening by name spares this file the window's class; WindowMgr creates the window on the first
// request.
void BattleWindow::OnBtnCheatClick() { WindowMgr::Instance().OpenWindow("CheatWindow"); }

}  // namespace game
