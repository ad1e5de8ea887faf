/*
 * Gates interstitials behind an interval timer and the removal flag, and carries one rewarded flow
 * from click to outcome. Init restores the saved state and subscribes to the ads handler, whose
 * events then drive the rest. A rewarded show stores its name and actions, and the reward or
 * failure event consumes them. Update advances the timer that ShowInterstitialAD checks, and a
 * show, a close or a finished reward restarts it.
 */
#include "game/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/SDKBundle.h"
#include "game/frame/Counters.h"
#include "game/frame/LocalSave.h"

namespace Zentor {

REGISTER_COMPONENT(AdManager);

using Bundles::SDKBundle;
using Bundles::Internal::AdsHandler;
using engine::Log;
using game::LocalSave;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void AdManager::Init() {
  // A second pass would overwrite the three subscription ids, and OnDestroy could no longer remove
  // the first handlers.
  if (inited_) return;
  inited_ = true;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  m_playerAdCount = LocalSave::GetInt(PLAYER_AD_COUNT, 0);
  // Starting at a full interval makes the first interstitial ready on the first Update instead of
  // one interval later.
  curInterTime = SDKBundle::GetInterIntervalTime();
  m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, -1) == 1;
  AdsHandler* handler = AdsHandler::Instance();
  handler_ = handler;
  // Subscribed before the handler's Init, so an event raised during it is not missed.
  interCloseId_ = handler->OnInterCloseEvent.Add([this] { OnInterClose(); });
  rewardUserId_ = handler->OnRVRewardUserEvent.Add([this] { OnRVRewardUser(); });
  failedToShowId_ = handler->OnRVFailedToShowEvent.Add([this] { OnRVFailedToShow(); });
  handler->Init();
}

void AdManager::OnDestroy() {
  AdsHandler* handler = handler_.Get();
  if (!handler) return;
  handler->OnInterCloseEvent.Remove(interCloseId_);
  handler->OnRVRewardUserEvent.Remove(rewardUserId_);
  handler->OnRVFailedToShowEvent.Remove(failedToShowId_);
}

void AdManager::Update() {
  // While an ad is ready or ads are removed the count stands still; turning the removal off
  // resumes it where it stopped.
  if (m_isRemoveAD || isReadyInterTime) return;
  curInterTime += engine::Time::DeltaTime();
  if (curInterTime >= SDKBundle::GetInterIntervalTime()) {
    curInterTime = 0;
    isReadyInterTime = true;
  }
}

bool AdManager::IsInterstitialADReady() const { return AdsHandler::Instance()->IsInterstitialADReady(); }
bool AdManager::IsRewardADReady() const { return AdsHandler::Instance()->IsRewardADReady(); }
bool AdManager::IsBannerADReady() const { return AdsHandler::Instance()->IsBannerLoad(); }

void AdManager::ShowInterstitialAD() {
  if (m_isRemoveAD || !isReadyInterTime) {
    Log::Info(std::string("【Skip Inter! IsRemoveAD_") + BoolText(m_isRemoveAD) + ":InterTime_" +
              BoolText(isReadyInterTime));
    return;
  }
  if (!IsInterstitialADReady()) {
    Design("ad_Interstitial_Not_Load");  // the timer stays ready: the next request tries again
    return;
  }
  AdsHandler::Instance()->ShowInterstitialAD();
  ResetInterTime();
}

void AdManager::ShowRewardAD(std::string_view adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
  const std::string name(adName);
  Design("ad_" + name + "_Reward_Click");
  Design("ad_Reward_Click");
  // Returning before the fields are touched leaves the name and actions of an earlier flow intact.
  if (!IsRewardADReady()) {
    Design("ad_Reward_Not_Load");
    Design("ad_" + name + "_Reward_Not_Load");
    return;
  }
  // Stored before the show, because an outcome raised inside that call would find no name and be
  // ignored.
  AdName = name;
  rewardDoneCallBack = std::move(doneCallBack);
  rewardFailedCallBack = std::move(failedCallBack);
  Design("ad_" + name + "_Reward_Showed");
  AdsHandler::Instance()->ShowRewardAD();
}

void AdManager::ShowBannerAD() { AdsHandler::Instance()->ShowBanner(); }
void AdManager::HideBannerAD() { AdsHandler::Instance()->HideBanner(); }

void AdManager::ResetInterTime() {
  curInterTime = 0;
  isReadyInterTime = false;
}

// Rewarded ads and banners do not consult this flag and keep working.
void AdManager::RemoveAds() {
  SetIsRemoveAD(true);
  Log::Info("【Remove Inter AD Success!");
}

void AdManager::SetIsRemoveAD(bool removed) {
  m_isRemoveAD = removed;
  LocalSave::SetInt(REMOVE_AD_KEY, removed ? 1 : -1);
}

void AdManager::SetPlayerAdCount(int count) {
  m_playerAdCount = count;
  LocalSave::SetInt(PLAYER_AD_COUNT, count);
}

// Restarted at the show and again here, so the time spent watching does not count toward the next
// interval.
void AdManager::OnInterClose() { ResetInterTime(); }

void AdManager::OnRVRewardUser() {
  if (!AdName) {
    Log::Warning("【Reward ignored: no rewarded ad in progress");
    return;
  }
  AddRewardAdCount();
  Design("ad_" + *AdName + "_Reward_Done");
  AdName.reset();
  // The action goes with the routine: a new flow started within the delay
  // stores its own actions and must not have them run by this reward.
  std::function<void()> done = std::move(rewardDoneCallBack);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  rewardDoneCallBack = nullptr;
  rewardFailedCallBack = nullptr;
  StartCoroutine(DelayReward(std::move(done)));
}

void AdManager::OnRVFailedToShow() {
  if (!AdName) {
    Log::Warning("【Reward show failure ignored: no rewarded ad in progress");
    return;
  }
  Design("ad_" + *AdName + "_Reward_Showed_Failed");
  AdName.reset();
  // The flow is cleared before the action runs, so an action that starts a new rewarded ad does
  // not have its fresh state wiped.
  std::function<void()> failed = std::move(rewardFailedCallBack);
  rewardFailedCallBack = nullptr;
  rewardDoneCallBack = nullptr;
  if (failed) failed();
}

// Taken by value so that the action lives in the coroutine's frame across the wait.
engine::Routine AdManager::DelayReward(std::function<void()> done) {
  co_await engine::WaitForSeconds(delayRewardTime);
  if (done) done();
  // Comes after the action, so an interstitial requested inside it is still judged by the old
  // timer.
  ResetInterTime();
}

void AdManager::AddRewardAdCount() {
  SetPlayerAdCount(game::counters::SaturatingAdd(m_playerAdCount, 1));
  // Tests the count just stored: going from 4 to 5 sends "ad_Reward_Count_5", while 6 to 9 send
  // nothing.
  if (m_playerAdCount == 1 || m_playerAdCount == 5 || m_playerAdCount == 10)
    Design("ad_Reward_Count_" + std::to_string(m_playerAdCount));
}

void AdManager::Design(const std::string& eventName) { SDKBundle::TrackCustomEvent(eventName); }

}  // namespace Zentor
