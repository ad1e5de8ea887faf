// The game's one entry to advertisements: rewarded ads for a named placement
// with the action to run once the reward is earned, interstitials between
// levels no more often than the bundle's interval, the rewarded-view count and
// the switch that removes interstitials. Every step of a rewarded flow is a design event.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/frame/SingletonMonoBehavior.h"

namespace Zentor {
namespace Bundles::Internal {
class AdsHandler;
}

// A rewarded flow is in progress from a show of a loaded ad until its outcome:
// either the reward (the done action runs 0.1 s later) or a failure to show
// (the failure action runs at once). Either outcome ends the flow and drops
// both actions, so an action runs at most once and only for its own show; an
// outcome that arrives with no flow in progress is logged and ignored.
class AdManager : public game::SingletonMonoBehavior<AdManager> {
 public:
  COMPONENT_TYPE();

  static constexpr std::string_view PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
  static constexpr std::string_view REMOVE_AD_KEY = "REMOVE_NO_KEY";  // 1 removed, -1 not

  // Keeps the object across loads; reads the count, the interval and the
  // removal flag; subscribes to the ads handler; then AdsHandler.Init().
  // A second call does nothing.
  void Init();
  void Update() override;  // the interstitial interval timer
  void OnDestroy() override;  // leaves the ads handler's events

  bool IsInterstitialADReady() const;
  bool IsRewardADReady() const;
  bool IsBannerADReady() const;

  // Skips with "【Skip Inter! IsRemoveAD_<True|False>:InterTime_<True|False>" while
  // removed or inside the interval; with nothing loaded sends "ad_Interstitial_Not_Load".
  void ShowInterstitialAD();
  // Design events "ad_<name>_Reward_Click", "ad_Reward_Click"; then, when an ad
  // is loaded, stores the actions, "ad_<name>_Reward_Showed" and shows it;
  // otherwise "ad_Reward_Not_Load", "ad_<name>_Reward_Not_Load" and nothing runs.
  void ShowRewardAD(std::string_view adName, std::function<void()> doneCallBack = {},
                    std::function<void()> failedCallBack = {});
  void ShowBannerAD();
  void HideBannerAD();
  void ResetInterTime();  // the interval starts again
  void RemoveAds();       // interstitials off for good; logs "【Remove Inter AD Success!"

  bool IsRemoveAD() const { return m_isRemoveAD; }
  void SetIsRemoveAD(bool removed);  // stores "REMOVE_NO_KEY" as 1 or -1
  int PlayerAdCount() const { return m_playerAdCount; }
  void SetPlayerAdCount(int count);  // stores "PLAYER_AD_COUNT"
  bool IsInited() const { return inited_; }

  float curInterTime = 0;               // seconds counted toward the next interstitial
  std::optional<std::string> AdName;    // the placement of the rewarded flow in progress
  bool isReadyInterTime = false;        // an interstitial may be shown
  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardFailedCallBack;
  float delayRewardTime = 0.1f;  // seconds from the reward to the done action

 private:
  void OnInterClose();
  void OnRVRewardUser();
  void OnRVFailedToShow();
  void AddRewardAdCount();
  static void Design(const std::string& eventName);
  // Runs done after the delay, then restarts the interstitial interval.
  engine::Routine DelayReward(std::function<void()> done);

  int m_playerAdCount = 0;
  bool m_isRemoveAD = false;
  bool inited_ = false;
  engine::Ref<Bundles::Internal::AdsHandler> handler_;
  int interCloseId_ = 0, rewardUserId_ = 0, failedToShowId_ = 0;
};

}  // namespace Zentor
