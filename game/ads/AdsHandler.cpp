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

void AdsHandler::InitEvent() {
  ConnectCallbacks(rewardedAd.get(), RequestType::Reward);
  ConnectCallbacks(interAd.get(), RequestType::Inter);
  ConnectCallbacks(bannerAD.get(), RequestType::Banner);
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

// Each format's ad, its analytics type, how it starts a delayed load, and what
// a load request sends and logs, by RequestType.
struct LoadRequest {
  std::unique_ptr<engine::sdk::Ad> AdsHandler::*ad;
  AdType adType;
  void (AdsHandler::*load)();
  std::string_view placement;
  std::string_view logLine;
};

const LoadRequest LOAD_REQUESTS[] = {
    {&AdsHandler::interAd, AdType::Interstitial, &AdsHandler::LoadInterAD, "ad_Total_Interstitial_Request",
     "【RequestInterAD"},
    {&AdsHandler::rewardedAd, AdType::RewardedVideo, &AdsHandler::LoadRewardAD, "ad_Total_Reward_Request",
     "【RequestRewardAD】"},
    {&AdsHandler::bannerAD, AdType::Banner, &AdsHandler::LoadBenner, "ad_Total_Banner_Request", "【RequestBannerAD"},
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

void AdsHandler::OnPlatformInitialized() {
  Log::Info("【 MobileAds Initialize");
  LoadInterAD();
  LoadRewardAD();
}

namespace {

// What a network callback does after its log line, step by step.
enum class Step {
  AdEvent,             // the row's ad event with its placement
  AdEventWithMessage,  // the row's ad event with the failure's message as its placement
  Raise,               // the row's event
  ClearBackOff,        // RemoveRequestFailTime of the format
  BackOff,             // AddRequestFailTime of the format
  Reload,              // the format's delayed load
  MarkBannerLoaded,
  ShowWaitingBanner,   // ShowBanner when a show waits for the load
  MarkBannerGone,
};

}  // namespace

// One callback of one format: where the network calls it, what it logs, the
// ad event it sends, the event it raises and its steps in their order.
struct NetworkCallback {
  RequestType format;
  std::function<void()> engine::sdk::AdCallbacks::*plain;              // one of these two
  std::function<void(const AdError&)> engine::sdk::AdCallbacks::*failure;
  std::string_view logLine;  // a failure's message follows " with message: "
  AdAction action;
  std::string_view placement;
  AdsHandler::Event AdsHandler::*raised;
  std::vector<Step> steps;
};

namespace {

using engine::sdk::AdCallbacks;
using S = Step;
using F = RequestType;
using H = AdsHandler;

// A failed load backs off before its new delayed load starts: that routine
// checks its slot at once, and must see the back-off.
const NetworkCallback CALLBACKS[] = {
    {F::Inter, &AdCallbacks::onLoaded, nullptr, "【HandleOnAdLoaded event received", AdAction::Loaded,
     "ad_Total_Interstitial_Loaded", &H::OnInterLoadSucceedEvent, {S::AdEvent, S::Raise, S::ClearBackOff}},
    {F::Inter, nullptr, &AdCallbacks::onFailedToLoad, "【HandleOnAdFailedToLoad event received", AdAction::Undefined,
     "", &H::OnInterLoadFailEvent, {S::Raise, S::BackOff, S::Reload}},
    {F::Inter, &AdCallbacks::onOpening, nullptr, "【HandleOnAdOpened event received", AdAction::Show,
     "ad_Total_Interstitial_Showed", &H::OnInterShownEvent, {S::AdEvent, S::Raise}},
    // A failed show uses the interstitial up and no close follows, so this is the
    // only chance to load the next one: the game asks for one only once it is loaded.
    {F::Inter, nullptr, &AdCallbacks::onFailedToShow, "【HandleOnAdFailedToShow event received", AdAction::Undefined,
     "", &H::OnInterFailedToShowEvent, {S::Raise, S::Reload}},
    {F::Inter, &AdCallbacks::onClosed, nullptr, "【HandleAdClosed event received", AdAction::Undefined,
     "ad_Total_Interstitial_Closed", &H::OnInterCloseEvent, {S::AdEvent, S::Raise, S::Reload}},

    {F::Reward, &AdCallbacks::onLoaded, nullptr, "【HandleRewardedAdLoaded event received", AdAction::Loaded,
     "ad_Total_Reward_Loaded", &H::OnRVLoadSucceedEvent, {S::AdEvent, S::ClearBackOff, S::Raise}},
    {F::Reward, nullptr, &AdCallbacks::onFailedToLoad, "【HandleRewardedAdFailedToLoad event received",
     AdAction::Undefined, "", &H::OnRVLoadFailedEvent, {S::Raise, S::BackOff, S::Reload}},
    {F::Reward, &AdCallbacks::onOpening, nullptr, "【HandleRewardedAdOpening event received", AdAction::Show,
     "ad_Total_Reward_Showed", &H::OnRVShownEvent, {S::AdEvent, S::Raise}},
    {F::Reward, nullptr, &AdCallbacks::onFailedToShow, "【HandleRewardedAdFailedToShow event received",
     AdAction::FailedShow, "", &H::OnRVFailedToShowEvent, {S::AdEventWithMessage, S::Raise, S::Reload}},
    {F::Reward, &AdCallbacks::onClosed, nullptr, "【HandleRewardedAdClosed event received", AdAction::Undefined,
     "ad_Total_Reward_Closed", &H::OnRVCloseEvent, {S::AdEvent, S::Raise, S::Reload}},
    {F::Reward, &AdCallbacks::onUserEarnedReward, nullptr, "【HandleUserEarnedReward event received",
     AdAction::RewardReceived, "ad_Total_Reward_Displayed", &H::OnRVRewardUserEvent, {S::AdEvent, S::Raise}},

    {F::Banner, &AdCallbacks::onLoaded, nullptr, "【HandleBannerAdLoaded event received", AdAction::Loaded,
     "ad_Total_Banner_Loaded", &H::OnBannerLoadSucceedEvent,
     {S::MarkBannerLoaded, S::AdEvent, S::ShowWaitingBanner, S::Raise}},
    {F::Banner, nullptr, &AdCallbacks::onFailedToLoad, "【HandleFailedToReceiveAd event received", AdAction::Undefined,
     "", &H::OnBannerLoadFailEvent, {S::Raise, S::BackOff, S::Reload}},
    {F::Banner, &AdCallbacks::onOpening, nullptr, "【HandleBannerAdOpened event received", AdAction::Clicked,
     "ad_Total_Banner_User_Clicked", &H::OnBannerClickEvent, {S::AdEvent, S::Raise}},
    {F::Banner, &AdCallbacks::onClosed, nullptr, "【HandleAdClosed event received", AdAction::Undefined,
     "ad_Total_Banner_Closed", &H::OnBannerCloseEvent, {S::MarkBannerGone, S::AdEvent, S::Raise, S::Reload}},
};

}  // namespace

void AdsHandler::ConnectCallbacks(engine::sdk::Ad* ad, RequestType format) {
  if (!ad) return;
  AdCallbacks callbacks;
  for (const NetworkCallback& row : CALLBACKS) {
    if (row.format != format) continue;
    const NetworkCallback* callback = &row;  // the table outlives every ad
    if (row.plain) {
      callbacks.*row.plain = [queue = queue_, this, callback] {
        queue->Post([this, callback] { Handle(*callback, {}); });
      };
    } else {
      callbacks.*row.failure = [queue = queue_, this, callback](const AdError& error) {
        queue->Post([this, callback, message = error.message] { Handle(*callback, message); });
      };
    }
  }
  ad->SetCallbacks(std::move(callbacks));
}

void AdsHandler::Handle(const NetworkCallback& callback, const std::string& message) {
  const LoadRequest& format = LOAD_REQUESTS[static_cast<int>(callback.format)];
  Log::Info(callback.failure ? std::string(callback.logLine) + " with message: " + message
                             : std::string(callback.logLine));
  for (Step step : callback.steps) {
    switch (step) {
      case Step::AdEvent: SendAdEvent(callback.action, format.adType, callback.placement); break;
      case Step::AdEventWithMessage: SendAdEvent(callback.action, format.adType, message); break;
      case Step::Raise: (this->*callback.raised).Invoke(); break;
      case Step::ClearBackOff: RemoveRequestFailTime(callback.format); break;
      case Step::BackOff: AddRequestFailTime(callback.format); break;
      case Step::Reload: (this->*format.load)(); break;
      case Step::MarkBannerLoaded: m_isBannerLoad = true; break;
      case Step::ShowWaitingBanner: if (isWaitShowBanner) ShowBanner(); break;
      case Step::MarkBannerGone: m_isBannerLoad = false; break;
    }
  }
}

}  // namespace Zentor::Bundles::Internal
