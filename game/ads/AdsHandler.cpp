#include "game/ads/AdsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/sdk/Services.h"
#include "engine/time/Time.h"
#include "game/ads/AnalyticsServiceWrapper.h"
#include "game/ads/SDKBundle.h"

namespace Zentor::Bundles::Internal {

REGISTER_COMPONENT(AdsHandler);

using engine::Log;
using engine::sdk::AdAction;
using engine::sdk::AdError;
using engine::sdk::AdType;

AdsHandler::AdsHandler() : queue_(std::make_shared<engine::sdk::MainThreadQueue>()) {}

void AdsHandler::Init() {
  if (isInitSuccess) return;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  engine::sdk::Services::Ads().Initialize(OnMain(&AdsHandler::OnPlatformInitialized));
  rewardId = SDKBundle::GetRewardUnitID();
  interId = SDKBundle::GetInterUnitID();
  bannerId = SDKBundle::GetBannerUnitID();
  InitUnitID(rewardId, interId, bannerId);
  InitEvent();
  waitRequestList = {WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward), WaitRequest(RequestType::Banner)};
  OnADInitEvent.Invoke();
  Log::Info("【Ads Initialized】");
  isInitSuccess = true;
}

void AdsHandler::InitUnitID(const std::string& reward, const std::string& inter, const std::string& banner) {
  auto& network = engine::sdk::Services::Ads();
  rewardedAd = network.CreateRewardedAd(reward);
  interAd = network.CreateInterstitialAd(inter);
  bannerAD = network.CreateBannerView(banner, engine::sdk::BannerSize::Standard, engine::sdk::BannerPosition::Bottom);
}

std::function<void()> AdsHandler::OnMain(void (AdsHandler::*handler)()) {
  return [queue = queue_, this, handler] { queue->Post([this, handler] { (this->*handler)(); }); };
}

std::function<void(const AdError&)> AdsHandler::OnMain(void (AdsHandler::*handler)(const std::string&)) {
  return [queue = queue_, this, handler](const AdError& error) {
    queue->Post([this, handler, message = error.message] { (this->*handler)(message); });
  };
}

void AdsHandler::InitEvent() {
  if (rewardedAd) {
    rewardedAd->SetCallbacks({
        .onLoaded = OnMain(&AdsHandler::HandleRewardedAdLoaded),
        .onFailedToLoad = OnMain(&AdsHandler::HandleRewardedAdFailedToLoad),
        .onOpening = OnMain(&AdsHandler::HandleRewardedAdOpening),
        .onClosed = OnMain(&AdsHandler::HandleRewardedAdClosed),
        .onFailedToShow = OnMain(&AdsHandler::HandleRewardedAdFailedToShow),
        .onUserEarnedReward = OnMain(&AdsHandler::HandleUserEarnedReward),
    });
  }
  if (interAd) {
    interAd->SetCallbacks({
        .onLoaded = OnMain(&AdsHandler::HandleOnAdLoaded),
        .onFailedToLoad = OnMain(&AdsHandler::HandleOnAdFailedToLoad),
        .onOpening = OnMain(&AdsHandler::HandleOnAdOpened),
        .onClosed = OnMain(&AdsHandler::HandleInterClosed),
        .onFailedToShow = OnMain(&AdsHandler::HandleOnAdFailedToShow),
        .onUserEarnedReward = {},
    });
  }
  if (bannerAD) {
    bannerAD->SetCallbacks({
        .onLoaded = OnMain(&AdsHandler::HandleBannerAdLoaded),
        .onFailedToLoad = OnMain(&AdsHandler::HandleFailedToReceiveAd),
        .onOpening = OnMain(&AdsHandler::HandleBannerAdOpened),
        .onClosed = OnMain(&AdsHandler::HandleBannerClosed),
        .onFailedToShow = {},
        .onUserEarnedReward = {},
    });
  }
}

void AdsHandler::Update() {
  // The countdown comes first so that a request issued during this frame's
  // callbacks waits its whole spacing.
  if (isInitSuccess)
    for (WaitRequest& slot : waitRequestList) slot.Countdown(engine::Time::DeltaTime());
  queue_->Drain();
}

// ---- loads ----

void AdsHandler::StartDelayLoad(RequestType type, engine::RoutineHandle& pending) {
  // A finished routine's handle reports not running, so it counts as none.
  if (pending.IsRunning()) return;
  pending = StartCoroutine(DelayLoad(type));
}

void AdsHandler::LoadInterAD() { StartDelayLoad(RequestType::Inter, CoLoadInter); }
void AdsHandler::LoadRewardAD() { StartDelayLoad(RequestType::Reward, CoLoadReward); }
void AdsHandler::LoadBenner() { StartDelayLoad(RequestType::Banner, CoLoadBanner); }

engine::Routine AdsHandler::DelayLoad(RequestType type) {
  while (!IsReadyRequest(type)) co_await engine::NextFrame();
  RequestLoad(type);
}

namespace {

// What a load request of each format sends and logs, by RequestType.
struct LoadRequest {
  std::unique_ptr<engine::sdk::Ad> AdsHandler::*ad;
  AdType adType;
  std::string_view placement;
  std::string_view logLine;
};

const LoadRequest LOAD_REQUESTS[] = {
    {&AdsHandler::interAd, AdType::Interstitial, "ad_Total_Interstitial_Request", "【RequestInterAD"},
    {&AdsHandler::rewardedAd, AdType::RewardedVideo, "ad_Total_Reward_Request", "【RequestRewardAD】"},
    {&AdsHandler::bannerAD, AdType::Banner, "ad_Total_Banner_Request", "【RequestBannerAD"},
};

}  // namespace

void AdsHandler::RequestLoad(RequestType type) {
  const LoadRequest& request = LOAD_REQUESTS[static_cast<int>(type)];
  if (type == RequestType::Banner) m_isBannerLoad = false;
  if (const auto& ad = this->*request.ad) ad->Load({});
  SendAdEvent(AdAction::Request, request.adType, request.placement);
  AddRequestDelayTime(type);
  Log::Info(request.logLine);
}

// ---- readiness and shows ----

bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->IsLoaded(); }
bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdsHandler::ShowInterstitialAD() {
  if (IsInterstitialADReady())
    interAd->Show();
  else
    LoadInterAD();
}

void AdsHandler::ShowRewardAD() {
  if (IsRewardADReady())
    rewardedAd->Show();
  else
    LoadRewardAD();
}

void AdsHandler::ShowBanner() {
  if (m_isBannerLoad) {
    isWaitShowBanner = false;
    if (bannerAD) bannerAD->Show();
    Log::Info("【bannerAD show");
    OnBannerShownEvent.Invoke();
  } else {
    LoadBenner();
    isWaitShowBanner = true;
  }
}

void AdsHandler::HideBanner() {
  if (bannerAD) bannerAD->Hide();
  isWaitShowBanner = false;
  m_isBannerLoad = false;
}

// ---- request slots ----

const WaitRequest* AdsHandler::Slot(RequestType type) const {
  for (const WaitRequest& slot : waitRequestList)
    if (slot.CurType() == type) return &slot;
  return nullptr;
}

WaitRequest* AdsHandler::MutableSlot(RequestType type) { return const_cast<WaitRequest*>(Slot(type)); }

bool AdsHandler::IsReadyRequest(RequestType type) const {
  const WaitRequest* slot = Slot(type);
  return slot && slot->IsReadyRequest();
}

void AdsHandler::AddRequestDelayTime(RequestType type) {
  if (WaitRequest* slot = MutableSlot(type)) slot->AddDelayTime();
}

void AdsHandler::AddRequestFailTime(RequestType type) {
  if (WaitRequest* slot = MutableSlot(type)) slot->AddFailTime();
}

void AdsHandler::RemoveRequestFailTime(RequestType type) {
  if (WaitRequest* slot = MutableSlot(type)) slot->RemoveFailTime();
}

void AdsHandler::SendAdEvent(AdAction action, AdType type, std::string_view placement) {
  AnalyticsServiceWrapper::TrackAdEvent(action, type, SDK_NAME, placement);
}

// ---- network callbacks, on the main thread ----
// After a failed load the back-off is added before the new delayed load
// starts: that routine checks its slot at once, and must see the back-off.

void AdsHandler::OnPlatformInitialized() {
  Log::Info("【 MobileAds Initialize");
  LoadInterAD();
  LoadRewardAD();
}

void AdsHandler::HandleOnAdLoaded() {
  Log::Info("【HandleOnAdLoaded event received");
  SendAdEvent(AdAction::Loaded, AdType::Interstitial, "ad_Total_Interstitial_Loaded");
  OnInterLoadSucceedEvent.Invoke();
  RemoveRequestFailTime(RequestType::Inter);
}

void AdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
  Log::Info("【HandleOnAdFailedToLoad event received with message: " + message);
  OnInterLoadFailEvent.Invoke();
  AddRequestFailTime(RequestType::Inter);
  LoadInterAD();
}

void AdsHandler::HandleOnAdOpened() {
  Log::Info("【HandleOnAdOpened event received");
  SendAdEvent(AdAction::Show, AdType::Interstitial, "ad_Total_Interstitial_Showed");
  OnInterShownEvent.Invoke();
}

// A failed show uses the interstitial up and no close follows, so this is the
// only chance to load the next one: the game asks for one only once it is loaded.
void AdsHandler::HandleOnAdFailedToShow(const std::string& message) {
  Log::Info("【HandleOnAdFailedToShow event received with message: " + message);
  OnInterFailedToShowEvent.Invoke();
  LoadInterAD();
}

void AdsHandler::HandleInterClosed() {
  Log::Info("【HandleAdClosed event received");
  SendAdEvent(AdAction::Undefined, AdType::Interstitial, "ad_Total_Interstitial_Closed");
  OnInterCloseEvent.Invoke();
  LoadInterAD();
}

void AdsHandler::HandleRewardedAdLoaded() {
  Log::Info("【HandleRewardedAdLoaded event received");
  SendAdEvent(AdAction::Loaded, AdType::RewardedVideo, "ad_Total_Reward_Loaded");
  RemoveRequestFailTime(RequestType::Reward);
  OnRVLoadSucceedEvent.Invoke();
}

void AdsHandler::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Info("【HandleRewardedAdFailedToLoad event received with message: " + message);
  OnRVLoadFailedEvent.Invoke();
  AddRequestFailTime(RequestType::Reward);
  LoadRewardAD();
}

void AdsHandler::HandleRewardedAdOpening() {
  Log::Info("【HandleRewardedAdOpening event received");
  SendAdEvent(AdAction::Show, AdType::RewardedVideo, "ad_Total_Reward_Showed");
  OnRVShownEvent.Invoke();
}

void AdsHandler::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Info("【HandleRewardedAdFailedToShow event received with message: " + message);
  SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo, message);
  OnRVFailedToShowEvent.Invoke();
  LoadRewardAD();
}

void AdsHandler::HandleRewardedAdClosed() {
  Log::Info("【HandleRewardedAdClosed event received");
  SendAdEvent(AdAction::Undefined, AdType::RewardedVideo, "ad_Total_Reward_Closed");
  OnRVCloseEvent.Invoke();
  LoadRewardAD();
}

void AdsHandler::HandleUserEarnedReward() {
  Log::Info("【HandleUserEarnedReward event received");
  SendAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "ad_Total_Reward_Displayed");
  OnRVRewardUserEvent.Invoke();
}

void AdsHandler::HandleBannerAdLoaded() {
  Log::Info("【HandleBannerAdLoaded event received");
  m_isBannerLoad = true;
  SendAdEvent(AdAction::Loaded, AdType::Banner, "ad_Total_Banner_Loaded");
  if (isWaitShowBanner) ShowBanner();
  OnBannerLoadSucceedEvent.Invoke();
}

void AdsHandler::HandleFailedToReceiveAd(const std::string& message) {
  Log::Info("【HandleFailedToReceiveAd event received with message: " + message);
  OnBannerLoadFailEvent.Invoke();
  AddRequestFailTime(RequestType::Banner);
  LoadBenner();
}

void AdsHandler::HandleBannerAdOpened() {
  Log::Info("【HandleBannerAdOpened event received");
  SendAdEvent(AdAction::Clicked, AdType::Banner, "ad_Total_Banner_User_Clicked");
  OnBannerClickEvent.Invoke();
}

void AdsHandler::HandleBannerClosed() {
  Log::Info("【HandleAdClosed event received");
  m_isBannerLoad = false;
  SendAdEvent(AdAction::Undefined, AdType::Banner, "ad_Total_Banner_Closed");
  OnBannerCloseEvent.Invoke();
  LoadBenner();
}

}  // namespace Zentor::Bundles::Internal
