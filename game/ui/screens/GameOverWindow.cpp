#include "game/ui/screens/GameOverWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweenTo.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/frame/Counters.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskFeed.h"
#include "game/settings/SettingsMgr.h"
#include "game/ui/screens/AnimText.h"
#include "game/ui/screens/CoinProxy.h"

namespace game {

REGISTER_COMPONENT(GameOverWindow);

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using Zentor::AdManager;
using Zentor::Bundles::Internal::AdsHandler;

namespace {

constexpr const char* PLACEMENT_CLAIM = "CLAIMx3";
constexpr const char* PLACEMENT_CONTINUE = "Continue";
constexpr const char* PLACEMENT_KEY = "Key";
constexpr const char* PLACEMENT_SKIN = "GET!";
constexpr const char* DEFAULT_CHEST_ICON = "jinbi_1";
constexpr int CHEST_COLUMNS = 3;
constexpr float FX_START_SCALE = 0.3f;  // the full-bar burst grows from here to its end scale
constexpr float FX_END_SCALE = 1.3f;

// A counter that counts (AnimText) counts up or down to value; a plain text shows it.
void ShowCount(Text* text, int32_t value) {
  if (!text) return;
  if (auto* counting = dynamic_cast<AnimText*>(text))
    counting->SetTarget(value);
  else
    text->SetText(Util::ToText(value));
}


engine::Transform* FindTrans(const engine::Component* root, std::string_view path) {
  return root->GetTransform()->Find(path);
}



// m x amount, truncated towards zero and kept within the balance's range.
int32_t Scaled(int32_t m, int64_t amount) {
  // The product is formed in double because int32 x int64 could overflow as integers, and it is
  // clamped before the cast because converting an out-of-range double to int32_t is undefined. For
  // example, 3 x 1,000,000,000 gives 3,000,000,000, which is held at 2,147,483,647.
  const double value = std::trunc(static_cast<double>(m) * static_cast<double>(amount));
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// The messages the screen handles while it is open.
constexpr MsgListener<GameOverWindow> LISTENERS[] = {
    {SendType::GoldChange, &GameOverWindow::OnGoldChange},
    {SendType::DemonGoldChange, &GameOverWindow::OnDemonGoldChange},
    {SendType::OpenChest, &GameOverWindow::OnOpenChest},
    {SendType::NewChestKey, &GameOverWindow::OnNewChestKey},
    {SendType::ShowChestClose, &GameOverWindow::OnShowChestClose},
};

// The result screen's buttons, each with its handler.
struct ButtonHandler {
  Button* GameOverWindow::*button;
  const char* name;
  void (GameOverWindow::*method)();
};
constexpr ButtonHandler BUTTONS[] = {
    {&GameOverWindow::btnNext, "OnBtnNextClick", &GameOverWindow::OnBtnNextClick},
    {&GameOverWindow::btnRestart, "OnBtnRestartClick", &GameOverWindow::OnBtnRestartClick},
    {&GameOverWindow::btnContinue, "OnBtnContinueClick", &GameOverWindow::OnBtnContinueClick},
    {&GameOverWindow::btnKeyAd, "OnBtnKeyAdClick", &GameOverWindow::OnBtnKeyAdClick},
    {&GameOverWindow::btnMulReward, "OnBtnMulRewardClick", &GameOverWindow::OnBtnMulRewardClick},
    {&GameOverWindow::btnSkipAd, "OnBtnSkipAdClick", &GameOverWindow::OnBtnSkipAdClick},
    {&GameOverWindow::btnGetAD, "OnBtnGetADClick", &GameOverWindow::OnBtnGetADClick},
    {&GameOverWindow::btnSkipGetAD, "OnBtnSkipGetADClick", &GameOverWindow::OnBtnSkipGetADClick},
};

}  // namespace

// ---------------------------------------------------------------- hooks

void GameOverWindow::InitCtrl() {
  btnNext = Util::GetChildControl<Button>(this, "Root/Success/btnNext");
  btnMulReward = Util::GetChildControl<Button>(this, "Root/Success/btnNextAd");
  txtMul = Util::GetChildControl<Text>(this, "Root/Success/btnNext/txtCount");
  txtADMul = Util::GetChildControl<Text>(this, "Root/Success/btnNextAd/txtCount");
  txtLevel = Util::GetChildControl<Text>(this, "Root/Success/txtLevel");
  txtProgress = Util::GetChildControl<Text>(this, "Root/Success/txtProgress");
  imgRewardFill = Util::GetChildControl<Image>(this, "Root/Success/imgReward/imgRewardFill");
  animChest = Util::GetChildControl<engine::Animator>(this, "Root/Success/imgReward/imgRewardFill");
  trArrow = FindTrans(this, "Root/Success/imgMul/imgArrow");
  txtAngelEarn = Util::GetChildControl<Text>(this, "Root/Success/imgEarn/txtAngelEarn");
  txtDemonEarn = Util::GetChildControl<Text>(this, "Root/Success/imgEarn/txtDemonEarn");
  btnRestart = Util::GetChildControl<Button>(this, "Root/Fail/btnRestart");
  btnSkipAd = Util::GetChildControl<Button>(this, "Root/Fail/btnSkipAd");
  goSuccess = Util::GetChildObject(this, "Root/Success");
  goFail = Util::GetChildObject(this, "Root/Fail");
  goChest = Util::GetChildObject(this, "Root/Chest");
  goOverReward = Util::GetChildObject(this, "Root/Reward");
  imgOverRewardIcon = Util::GetChildControl<Image>(goOverReward, "imgIcon");
  btnGetAD = Util::GetChildControl<Button>(goOverReward, "btnNextAd");
  btnSkipGetAD = Util::GetChildControl<Button>(goOverReward, "btnContinue");
  psChest = Util::GetChildControl<engine::ParticleSystem>(this, "Root/FxMerge");
  txtAngelCoin = Util::GetChildControl<Text>(this, "Root/imgAngelCoinBg/imgCoin/Text");
  txtDemonCoin = Util::GetChildControl<Text>(this, "Root/imgDemonCoinBg/imgCoin/Text");
  InitChestCtrl();

  Util::SetActive(psChest, false);
  Util::SetActive(goChest, false);
  Util::SetActive(chestGO, false);
  if (imgRewardFill) imgRewardFill->SetFillAmount(0);
  ShowOpenChest(false);
}

void GameOverWindow::InitChestCtrl() {
  btnContinue = Util::GetChildControl<Button>(this, "Root/Chest/btnContinue");
  btnKeyAd = Util::GetChildControl<Button>(this, "Root/Chest/btnKeyAd");
  keyRT = FindTrans(this, "Root/Chest/KeyRoot");
  chestRT = FindTrans(this, "Root/Chest/ChestRoot");
  chestGO = Util::GetChildObject(this, "Root/Chest/ChestRoot/chest");
  imgChestRewardIcon = Util::GetChildControl<Image>(goChest, "emo_xie");
  imgKeyList.clear();
  if (!keyRT) return;
  for (int i = 0; i < keyRT->ChildCount(); ++i)
    if (auto* image = keyRT->GetChild(i)->GetGameObject()->GetComponent<Image>()) imgKeyList.push_back(image);
}

// A new showing: whatever an earlier showing left pending no longer applies.
void GameOverWindow::OnPreOpen() {
  ++showSerial_;
  ++adTicket_;
  isEnd = false;
  isPaid = false;
  holdCounters = false;
  isAdBusy = false;
  isOfferTaken = false;
  adEnded_ = nullptr;
}

void GameOverWindow::OnOpen() {
  if (txtLevel) txtLevel->SetText("LEVEL " + Util::ToText(LevelMgr::Instance().Level()));
  Util::SetActive(goOverReward, false);
  ShowOpenChest(false);
  curEul = 0;
  // isEnd was cleared when the showing began; a claim made during an opening
  // animation must keep the arrow frozen.
  RefreshCoins();
}

void GameOverWindow::InitMsg() {
  for (const ButtonHandler& handler : BUTTONS)
    Util::AddListener(this->*handler.button, this, handler.name, [this, method = handler.method] { (this->*method)(); });

  RegisterMsgs<GameOverWindow>(this, LISTENERS);
  rvCloseId_ = AdsHandler::Instance()->OnRVCloseEvent.Add([this] { OnRewardADClosed(); });
}

void GameOverWindow::ClearMsg() {
  for (const ButtonHandler& handler : BUTTONS) Util::RemoveListener(this->*handler.button, this, handler.name);
  UnregisterMsgs<GameOverWindow>(this, LISTENERS);
  if (AdsHandler::HasInstance()) AdsHandler::Instance()->OnRVCloseEvent.Remove(rvCloseId_);
  rvCloseId_ = 0;
}

void GameOverWindow::Update() {
  // Once isEnd is set the angle stands still, and Payout, which may run seconds later, reads the
  // multiplier from that same angle.
  if (!isEnd) RefreshMul(engine::Time::DeltaTime());
}

// ---------------------------------------------------------------- called by the level end

void GameOverWindow::ShowResult(bool success) {
  isSuccess = success;
  if (success && LevelRewardMgr::Instance().KeyCount() >= LevelRewardMgr::DEFAULT_KEY_COUNT) {
    ShowChestRoom();
    return;
  }
  RefreshResult();
  Util::SetActive(goChest, false);
  ShowProgress();
}

void GameOverWindow::SetGoldValue(int32_t mul, int32_t /*baseValue*/, int32_t angelAdd, int32_t demonAdd) {
  baseMul = static_cast<float>(mul);
  angelGold = Scaled(mul, angelAdd);
  demonGold = Scaled(mul, demonAdd);
  if (txtAngelEarn) txtAngelEarn->SetText(Util::ToText(angelGold));
  if (txtDemonEarn) txtDemonEarn->SetText(Util::ToText(demonGold));
  // The level's multiplier changes what both claim buttons offer: shown at once.
  shownMul_.reset();
  RefreshMul(0);
}

void GameOverWindow::SetCanSkip(bool canSkip) { Util::SetActive(btnSkipAd, canSkip); }

void GameOverWindow::ShowOpenChest(bool isOpen) {
  if (animChest) animChest->SetTrigger(isOpen ? "Open" : "Idle");
  if (!imgRewardFill) return;
  // Only the Image component of the bar's back is switched off, not its object, so the child that
  // plays the chest animation stays active.
  if (engine::Transform* parent = imgRewardFill->GetTransform()->Parent())
    if (auto* barBack = parent->GetGameObject()->GetComponent<Image>()) barBack->SetEnabled(!isOpen);
}

// ---------------------------------------------------------------- the arrow

void GameOverWindow::RefreshMul(float deltaTime) {
  // The angle is not clamped: a frame may carry it past a limit, and that
  // frame's multiplier is the overshoot's.
  if (isAdd && curEul < maxArrowEul) {
    // If the limit were 80 and the step 5, an arrow at 78 would move to 83, turn isAdd off and
    // swing back to 78 on the next frame. Each direction only moves while its limit is not yet
    // reached, so the flag must flip in the same frame that crosses it.
    curEul += deltaTime * transSpeed;
    if (curEul >= maxArrowEul) isAdd = false;
  } else if (!isAdd && curEul > minArrowEul) {
    curEul -= deltaTime * transSpeed;
    if (curEul <= minArrowEul) isAdd = true;
  }
  if (trArrow) trArrow->SetLocalEulerAngles({0, 0, curEul});
  // baseMul is part of the compared value, so a new level multiplier refreshes the texts even if
  // the arrow is still in the same zone.
  const float mul = baseMul * static_cast<float>(GetMul());
  // The needle swings every frame; the number changes a few times a swing.
  if (shownMul_ == mul) return;
  shownMul_ = mul;
  if (txtADMul) txtADMul->SetText(MulText(mul * AD_CLAIM_FACTOR));
  if (txtMul) txtMul->SetText(MulText(mul));
}

// The sign is dropped, so both sides of the swing pay alike. The first zone whose edge reaches the
// angle wins, which needs MUL_ZONES sorted by rising maxEul; an angle exactly on an edge belongs
// to the inner zone. Past maxEul, or past the last zone, the result is OVERSHOOT_MUL.
int32_t GameOverWindow::GetMul(float eul, float maxEul) {
  const float a = std::fabs(eul);
  if (a > maxEul) return OVERSHOOT_MUL;
  for (const MulZone& zone : MUL_ZONES)
    if (a <= zone.maxEul) return zone.mul;
  return OVERSHOOT_MUL;
}

std::string GameOverWindow::MulText(float value) { return Util::ToText(value) + "X"; }

// ---------------------------------------------------------------- views

void GameOverWindow::RefreshResult() {
  Util::SetActive(goSuccess, isSuccess);
  Util::SetActive(goFail, !isSuccess);
}

void GameOverWindow::ShowProgress() {
  const LevelRewardMgr& rewards = LevelRewardMgr::Instance();
  if (txtProgress) txtProgress->SetText(Util::ToText(rewards.RewardProgress()) + "%");
  if (!imgRewardFill) return;
  // A fill still running from an earlier call is stopped first, or two tweens would drive the same
  // bar.
  engine::Tweens::Kill(imgRewardFill);
  engine::ui::UiTweenTo::Fill(imgRewardFill, rewards.GetRewardFill(), BAR_FILL_TIME);
}

void GameOverWindow::RefreshCoins() {
  ShowCount(txtAngelCoin, CurrencyMgr::Instance().Gold());
  ShowCount(txtDemonCoin, CurrencyMgr::Instance().DemonGold());
}

void GameOverWindow::CountUpToPayout() {
  holdCounters = false;
  RefreshCoins();
}

// True means the skin offer has taken over and its buttons will leave the screen; false tells
// Payout to go on to the next level itself. Progress is cleared as soon as the threshold is
// reached, even when there is no offer to show.
bool GameOverWindow::CheckReward() {
  if (LevelRewardMgr::Instance().RewardProgress() < LevelRewardMgr::SHOW_CHEST_NUM) return false;
  Send::SendMsg(SendType::ClearProgress);
  std::optional<SkinInfo> offer = ShopMgr::Instance().GetOverInfo();
  if (!offer || offer->IsEmpty()) return false;
  // Kept as a member because the offer is used again when OnBtnGetADClick runs, well after this
  // call.
  overInfo = *offer;
  ShowOpenChest(true);
  ToolMgr::SetSprite(imgOverRewardIcon, overInfo.CurRefShop->IconName);
  // Both delays count from now, so the burst must have the shorter one to play before the panel
  // covers the win view.
  AfterDelay(REWARD_FX_DELAY, &GameOverWindow::PlayRewardFx);
  AfterDelay(REWARD_PANEL_DELAY, &GameOverWindow::ShowRewardPanel);
  return true;
}

void GameOverWindow::PlayRewardFx() {
  if (!psChest) return;
  Util::SetActive(psChest, true);
  psChest->Play();
  // Canvases draw no particles, so the burst's own sprites pop out with it.
  engine::Transform* fx = psChest->GetTransform();
  fx->SetLocalScale({FX_START_SCALE, FX_START_SCALE, 1});
  engine::TweenTo::Scale(fx, FX_END_SCALE, REWARD_PANEL_DELAY - REWARD_FX_DELAY);
}

void GameOverWindow::ShowRewardPanel() {
  if (imgRewardFill) {
    engine::Tweens::Kill(imgRewardFill);
    imgRewardFill->SetFillAmount(0);
  }
  if (psChest) psChest->Stop();
  Util::SetActive(psChest, false);
  Util::SetActive(goSuccess, false);
  Util::SetActive(goOverReward, true);
}

// Runs method after seconds of game time, unless the window has gone or a new
// showing has begun meanwhile.
void GameOverWindow::AfterDelay(float seconds, void (GameOverWindow::*method)()) {
  // The callback captures this Ref instead of a bare this, so a destroyed window is seen as null
  // and not called.
  engine::Ref<GameOverWindow> self(this);
  const int32_t serial = showSerial_;
  ToolMgr::Instance().DelayCallBack(
      [self, serial, method] {
        GameOverWindow* window = self.Get();
        if (window && window->showSerial_ == serial) (window->*method)();
      },
      seconds);
}

// ---------------------------------------------------------------- claims

void GameOverWindow::OnBtnNextClick() {
  if (isEnd || isAdBusy) return;
  isEnd = true;
  // The coins start on the button. Under the root canvas an element's world
  // position already is its screen point, which is what the coin flight takes;
  // adding half the screen to it would start them off the top-right corner.
  // Paid at the tap, at the arrow's multiplier of the tap: a player who leaves
  // (or whose game is killed) while the coins fly keeps what the screen showed.
  // The counters wait for the coins and then count up to the stored balance.
  holdCounters = true;
  PayClaim(1);
  if (btnNext) BurstCoins(PlayerMgr::Instance().run.nextIsGod, btnNext->GetTransform()->Position());
  SettingsMgr::Instance()->PlaySound(SoundType::Claim, false);
  AfterDelay(CLAIM_BURST_TIME + CLAIM_FLY_TIME, &GameOverWindow::CountUpToPayout);
  AfterDelay(PAYOUT_DELAY, &GameOverWindow::FinishClaim);
}

void GameOverWindow::OnBtnMulRewardClick() {
  if (isEnd || isAdBusy || !AdManager::Instance()->IsRewardADReady()) return;
  // Freezes the arrow before the request, because the advertisement's outcome may arrive at any
  // time after it.
  isEnd = true;
  const bool started = RequestRewardAD(
      PLACEMENT_CLAIM, [this] { PayAdClaim(); },
      // Without the reward the claims work again: the arrow swings on and
      // either button may be pressed; nothing has been paid.
      [this] { isEnd = false; });
  // When no flow started, the action above was not stored and will not run, so the claim is
  // reopened here.
  if (!started) isEnd = false;
}

void GameOverWindow::PayAdClaim() {
  PayClaim(AD_CLAIM_FACTOR);
  FinishClaim();
}

void GameOverWindow::PayClaim(int32_t factor) {
  if (isPaid) return;
  isPaid = true;
  isEnd = true;
  const int32_t m = GetMul();
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.AddGold(ShopType::Angel, Scaled(m, static_cast<int64_t>(angelGold) * factor));
  currency.AddGold(ShopType::Demon, Scaled(m, static_cast<int64_t>(demonGold) * factor));
  angelGold = 0;
  demonGold = 0;
  // After the store has it: a log that shows this line never outlives the gold.
  engine::Log::Info("GameOverWindow: claim paid, gold " + Util::ToText(currency.Gold()) + "/" +
                    Util::ToText(currency.DemonGold()));
}

void GameOverWindow::FinishClaim() {
  if (!CheckReward()) ShowNextLevel();
}

// The win view's common exit: Payout takes it when no skin is offered, and both buttons of the
// offer take it.
void GameOverWindow::ShowNextLevel() {
  LevelMgr::Instance().NextLevel();
  GameStateMgr::Instance().SwitchState(GameState::Main);
}

// ---------------------------------------------------------------- skin offer

void GameOverWindow::OnBtnGetADClick() {
  // Both offer buttons test and set isOfferTaken, so the first press decides and the other button
  // then does nothing.
  if (isOfferTaken || overInfo.IsEmpty()) return;
  isOfferTaken = true;
  // The window closes before the advertisement plays, so the reward works on
  // its own copy of the offer.
  const SkinInfo offer = overInfo;
  ShowNextLevel();
  // The callback captures only the copied offer, not this, so it can run after the window has
  // closed. The offer moves on here only together with the unlock.
  AdManager::Instance()->ShowRewardAD(PLACEMENT_SKIN, [offer] {
    offer.ShopItemInfo->UnLock(true);
    ShopMgr::Instance().NextOverInfo();
  });
}

void GameOverWindow::OnBtnSkipGetADClick() {
  if (isOfferTaken) return;
  isOfferTaken = true;
  // Declining also moves on to the next offer, without unlocking this one.
  ShopMgr::Instance().NextOverInfo();
  ShowNextLevel();
}

// ---------------------------------------------------------------- failure view

void GameOverWindow::OnBtnRestartClick() {
  if (isAdBusy || isEnd) return;
  isEnd = true;
  LevelMgr::Instance().Reset();
  PlayerMgr::Instance().Reset();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  // The level is read after both resets, so the test sees whatever value they leave; on the first
  // level no interstitial is shown.
  if (LevelMgr::Instance().Level() > 1) AdManager::Instance()->ShowInterstitialAD();
}

void GameOverWindow::OnBtnSkipAdClick() {
  if (isAdBusy || isEnd || !AdManager::Instance()->IsRewardADReady()) return;
  // Unlike the multiplied claim, isEnd is left alone while the advertisement plays and isAdBusy
  // alone blocks the other buttons. There is nothing to restore if no reward comes, hence the
  // empty second action.
  RequestRewardAD(PLACEMENT_CONTINUE, [this] { SkipLevel(); }, [] {});
}

void GameOverWindow::SkipLevel() {
  if (isEnd) return;
  isEnd = true;
  TaskFeed::Relived();
  LevelMgr& level = LevelMgr::Instance();
  level.SetLevel(counters::SaturatingAdd(level.Level(), 1));
  level.NextLevel();
  GameStateMgr::Instance().SwitchState(GameState::Main);
}

// ---------------------------------------------------------------- advertisements

bool GameOverWindow::RequestRewardAD(std::string_view placement, std::function<void()> done,
                                     std::function<void()> ended) {
  // Returns whether a flow started; if not, ended is discarded and the caller must restore its own
  // state. Callers must check isAdBusy first, as a second request would replace the ticket and the
  // stored ended action of the one in progress.
  AdManager* ads = AdManager::Instance();
  // Asked even when nothing is ready, so that the click is counted; only a
  // ready advertisement starts a flow.
  const bool ready = ads->IsRewardADReady();
  // The state is set before ShowRewardAD is called, so a callback made from inside that call
  // already finds the request waiting.
  if (ready) {
    isAdBusy = true;
    adEnded_ = std::move(ended);
  }
  // Each request has its own ticket: an outcome counts only for the request
  // still waiting, in the showing that made it. A reward that arrives after
  // the ad was given up (closed early, failed) is dropped, so it cannot pay
  // beside a claim made since.
  const int32_t ticket = ++adTicket_;
  engine::Ref<GameOverWindow> self(this);
  // Shared by both callbacks: it yields the window only if it still exists, no newer request or
  // showing has raised the ticket, and no outcome has been handled yet.
  auto waiting = [self, ticket]() -> GameOverWindow* {
    GameOverWindow* window = self.Get();
    return window && window->adTicket_ == ticket && window->isAdBusy ? window : nullptr;
  };
  ads->ShowRewardAD(
      placement,
      [waiting, done = std::move(done)] {
        if (GameOverWindow* window = waiting()) {
          // The flow is closed before done runs, so a close event or failure that follows finds
          // nothing waiting and cannot undo the reward. done comes last because it may switch the
          // game state.
          window->isAdBusy = false;
          window->adEnded_ = nullptr;
          done();
        }
      },
      [waiting] {
        if (GameOverWindow* window = waiting()) window->EndAdWithoutReward();
      });
  return ready;
}

void GameOverWindow::EndAdWithoutReward() {
  if (!isAdBusy) return;
  isAdBusy = false;
  // Moved to a local and the member cleared before the call, so an action that starts another
  // request can store its own adEnded_ without it being wiped afterwards.
  std::function<void()> ended = std::move(adEnded_);
  adEnded_ = nullptr;
  if (ended) ended();
}

// A rewarded ad closed. When its reward came first, the ad manager has ended
// the flow and the done action is on its way; otherwise the ad was closed
// early and the screen gets its buttons back.
void GameOverWindow::OnRewardADClosed() {
  if (!isAdBusy) return;
  // A name still set means that the ad manager has not ended the flow, so this close came without
  // a reward.
  if (AdManager::Instance()->AdName.has_value()) EndAdWithoutReward();
}

// ---------------------------------------------------------------- chest room

void GameOverWindow::ShowChestRoom() {
  RefreshList();
  Util::SetActive(goSuccess, false);
  Util::SetActive(goFail, false);
  Util::SetActive(goChest, true);
  RefreshKey();
  const SkinInfo& skin = LevelRewardMgr::Instance().CurSkinInfo();
  ToolMgr::SetSprite(imgChestRewardIcon, skin.IsEmpty() ? std::string(DEFAULT_CHEST_ICON) : skin.CurRefShop->IconName);
}

// Views are made on the first showing and reused later: an index already in the list gets new gold
// through SetData, and a missing one is built by MakeChest.
void GameOverWindow::RefreshList() {
  for (auto& chest : itemProxyList) chest->ClearData();
  for (int32_t i = 0; i < LevelRewardMgr::CHEST_COUNT; ++i) {
    const int32_t gold = LevelRewardMgr::Instance().GetChestGold();
    ChestItemView* chest = i < static_cast<int32_t>(itemProxyList.size()) ? itemProxyList[i].get() : MakeChest(i);
    if (chest) chest->SetData(gold);
  }
  for (size_t i = LevelRewardMgr::CHEST_COUNT; i < itemProxyList.size(); ++i) itemProxyList[i]->ClearData();
}

// A copy of the chest template in its cell of the room's grid, centred in
// ChestRoot's rectangle, row by row from the top.
ChestItemView* GameOverWindow::MakeChest(int32_t id) {
  if (!chestGO || !chestRT) return nullptr;
  engine::GameObject* copy = engine::Templates::Clone(*chestGO, chestRT);
  if (!copy) return nullptr;
  copy->SetName("chest" + Util::ToText(id));
  PlaceChest(copy, id);
  // The list owns the view. The raw pointer returned below stays good when the list grows, because
  // growth moves the unique_ptr and not the view it points to.
  itemProxyList.push_back(std::make_unique<ChestItemView>(copy, id));
  return itemProxyList.back().get();
}

void GameOverWindow::PlaceChest(engine::GameObject* copy, int32_t id) {
  auto* room = chestRT->GetGameObject()->GetComponent<engine::ui::RectTransform>();
  auto* rect = copy->GetComponent<engine::ui::RectTransform>();
  if (!room || !rect) return;
  // Rounds up so that a part-filled row still counts: 9 chests in 3 columns give (9 + 2) / 3 = 3
  // rows, 10 give 4.
  const int rows = (LevelRewardMgr::CHEST_COUNT + CHEST_COLUMNS - 1) / CHEST_COLUMNS;
  const engine::Vec2 cell(room->Size().x / CHEST_COLUMNS, room->Size().y / static_cast<float>(rows));
  // Offsets are counted in cells from the middle of the grid. With 3 columns and 3 rows, id 5 has
  // column 2 - 1 = 1 and row 1 - 1 = 0, one cell right of the centre; id 0 gets -1 and -1, the top
  // left. The row is negated below because y grows upwards.
  const float column = static_cast<float>(id % CHEST_COLUMNS) - (CHEST_COLUMNS - 1) / 2.0f;
  const float row = static_cast<float>(id / CHEST_COLUMNS) - (rows - 1) / 2.0f;
  rect->SetAnchoredPosition({column * cell.x, -row * cell.y});
}

void GameOverWindow::RefreshKey() {
  const LevelRewardMgr& rewards = LevelRewardMgr::Instance();
  for (size_t i = 0; i < imgKeyList.size(); ++i) {
    const bool held = static_cast<int32_t>(i) < rewards.KeyCount();
    Util::SetRGB(imgKeyList[i], ToolMgr::HexToColor(held ? "FFFFFF" : "000000"));
    Util::SetAlpha(imgKeyList[i], held ? 1.0f : 0.5f);
  }
  const bool allOpen = rewards.IsOpenAllChest();
  Util::SetActive(btnKeyAd, !allOpen && !rewards.IsKeyEnough());
  // With every chest open the way on shows even while keys remain (more keys
  // than chests): no last key is spent then to show it.
  Util::SetActive(btnContinue, allOpen || !rewards.IsKeyEnough());
}

void GameOverWindow::OnBtnKeyAdClick() {
  if (isAdBusy) return;
  RequestRewardAD(PLACEMENT_KEY, [this] { RewardAddChestKey(); }, [] {});
}

// The icons are not touched here; they are redrawn when NewChestKey arrives.
void GameOverWindow::RewardAddChestKey() { Send::SendMsg(SendType::AddChestKey); }

void GameOverWindow::OnBtnContinueClick() {
  // Leaving while the key advertisement plays would take its keys into the next room.
  if (isAdBusy) return;
  Util::SetActive(goChest, false);
  RefreshResult();
  ShowProgress();  // already shown when the last key went; not when keys were left over
}

// ---------------------------------------------------------------- messages

void GameOverWindow::OnGoldChange(const Payload&) {
  if (!holdCounters) ShowCount(txtAngelCoin, CurrencyMgr::Instance().Gold());
}

void GameOverWindow::OnDemonGoldChange(const Payload&) {
  if (!holdCounters) ShowCount(txtDemonCoin, CurrencyMgr::Instance().DemonGold());
}

void GameOverWindow::OnOpenChest(const Payload& objs) {
  // Slot 0 holds the chest's id and slot 2 the reward type. If either cannot be read the message
  // is dropped before any chest changes. The id is matched against the one MakeChest gave the
  // view.
  auto id = PayloadAt<int32_t>(objs, 0);
  auto type = PayloadAt<LevelRewardType>(objs, 2);
  if (!id || !type) return;
  for (auto& chest : itemProxyList)
    if (chest->ID() == *id) chest->OpenChest(*type);
  RefreshKey();
}

void GameOverWindow::OnNewChestKey(const Payload&) { RefreshKey(); }

void GameOverWindow::OnShowChestClose(const Payload&) {
  Util::SetActive(btnContinue, true);
  ShowProgress();
}

// ---------------------------------------------------------------- coins

// The claim's coins burst out around the button, then stream into the counter.
void GameOverWindow::BurstCoins(bool isAngel, const engine::Vec3& start) {
  Text* text = isAngel ? txtAngelCoin : txtDemonCoin;
  engine::Transform* target = text ? text->GetTransform()->Parent() : nullptr;
  if (!target) return;
  for (int32_t i = 0; i < CLAIM_COIN_COUNT; ++i) {
    engine::GameObject* coin = ObjectPool::Instance().Get("", "Coin", GetTransform(), false);
    auto* proxy = coin ? coin->GetComponent<CoinProxy>() : nullptr;
    if (!proxy) continue;
    proxy->ChangeImage(isAngel);
    proxy->BurstToTarget(start, target->Position(), CLAIM_FLY_TIME, CLAIM_BURST_RADIUS, CLAIM_BURST_TIME);
  }
}

void GameOverWindow::CreateCoinEffect(bool isAngel, const engine::Vec3& start, int32_t count) {
  // The coins fly to the parent of the counter's text, which is the coin picture beside the
  // number; without a counter no coin is made.
  Text* text = isAngel ? txtAngelCoin : txtDemonCoin;
  engine::Transform* target = text ? text->GetTransform()->Parent() : nullptr;
  if (!target) return;
  // A lone coin gets radius 0 and so flies straight off. Several spread to a ring of radius 1,
  // which takes 1 x 0.5 = 0.5 seconds, and then need 1 second to reach the counter, 1.5 in all.
  const float radius = count == 1 ? 0.0f : 1.0f;
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* coin = ObjectPool::Instance().Get("", "Coin", GetTransform(), false);
    auto* proxy = coin ? coin->GetComponent<CoinProxy>() : nullptr;
    if (!proxy) continue;
    proxy->ChangeImage(isAngel);
    proxy->MoveToTraget(start, target->Position(), 1, radius);
  }
}

}  // namespace game
