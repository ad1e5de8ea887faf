// Drives the advertising network for the interstitial, rewarded and banner
// formats: keeps one ad of each loaded, spaces out and backs off load requests,
// reloads after every show, logs and reports each step, and re-raises every
// network callback as its own event. The game's ad rules live in AdManager.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/ads/BundleEvent.h"
#include "game/ads/RequestType.h"
#include "game/ads/WaitRequest.h"
#include "game/ads/SingletonMonoBehavior.h"

namespace Zentor::Bundles::Internal {

struct NetworkCallback;  // one row of the handler's callback table

// The network may call back on a thread of its own. Every callback is posted
// to this handler's main-thread queue and handled in its Update, before it
// touches a field or raises an event: the listeners start routines and send
// analytics events, which are main-thread only.
class AdsHandler : public SingletonMonoBehavior<AdsHandler> {
 public:
  COMPONENT_TYPE();
  using Event = BundleEvent<>;

  static constexpr std::string_view SDK_NAME = "mediation";  // the SDK name of every ad event

  AdsHandler();

  // Keeps the object across loads, starts the network, reads the unit ids,
  // makes the three ads, subscribes to their callbacks, makes the request
  // slots (Inter, Reward, Banner), raises OnADInitEvent, logs "【Ads Initialized】".
  // A second call does nothing.
  void Init();
  void InitUnitID(const std::string& reward, const std::string& inter, const std::string& banner);
  void InitEvent();  // hands every network callback to the main thread, then to its handler below

  // Counts the request slots down (once initialised), then handles the callbacks that arrived.
  void Update() override;

  // Starts the delayed load of the format unless one is pending.
  void LoadInterAD();
  void LoadRewardAD();
  void LoadBenner();

  bool IsInterstitialADReady() const;
  bool IsRewardADReady() const;
  bool IsBannerLoad() const { return m_isBannerLoad; }
  void SetIsBannerLoad(bool loaded) { m_isBannerLoad = loaded; }

  void ShowInterstitialAD();  // shows a loaded interstitial; otherwise only loads one
  void ShowRewardAD();        // shows a loaded rewarded ad; otherwise only loads one
  // Shows a loaded banner (logs "【bannerAD show"), or loads one and shows it once it has loaded.
  void ShowBanner();
  void HideBanner();  // also forgets the loaded banner and a pending show

  bool IsReadyRequest(RequestType type) const;  // false when there is no such slot
  void AddRequestDelayTime(RequestType type);
  void AddRequestFailTime(RequestType type);
  void RemoveRequestFailTime(RequestType type);
  const WaitRequest* Slot(RequestType type) const;  // null before Init

  std::thread::id MainThread() const { return queue_->MainThread(); }

  std::string rewardId;
  std::string interId;
  std::string bannerId;

  Event OnInterLoadSucceedEvent;
  Event OnInterLoadFailEvent;
  Event OnInterShownEvent;
  Event OnInterSucceedShownEvent;   // never raised
  Event OnInterFailedToShowEvent;   // a shown interstitial failed; a new one is loaded
  Event OnInterCloseEvent;
  Event OnRVLoadSucceedEvent;
  Event OnRVLoadFailedEvent;
  Event OnRVShownEvent;
  Event OnRVCloseEvent;
  Event OnRVRewardUserEvent;
  Event OnRVFailedToShowEvent;
  Event OnBannerLoadSucceedEvent;
  Event OnBannerLoadFailEvent;
  Event OnBannerShownEvent;
  Event OnBannerClickEvent;
  Event OnBannerCloseEvent;
  Event OnADInitEvent;

  bool isInitSuccess = false;
  bool isWaitShowBanner = false;
  std::vector<WaitRequest> waitRequestList;
  engine::RoutineHandle CoLoadReward;
  engine::RoutineHandle CoLoadInter;
  engine::RoutineHandle CoLoadBanner;
  std::unique_ptr<engine::sdk::Ad> rewardedAd;
  std::unique_ptr<engine::sdk::Ad> interAd;
  std::unique_ptr<engine::sdk::Ad> bannerAD;

 private:
  // A network callback, on the main thread: its row's log line (with the
  // message of a failure), then the row's steps in order.
  void Handle(const NetworkCallback& callback, const std::string& message);
  void OnPlatformInitialized();

  // The delayed load: waits a frame at a time until the slot is ready, then requests.
  engine::Routine DelayLoad(RequestType type);
  void RequestLoad(RequestType type);
  void StartDelayLoad(RequestType type, engine::RoutineHandle& pending);
  WaitRequest* MutableSlot(RequestType type);
  void SendAdEvent(engine::sdk::AdAction action, engine::sdk::AdType type, std::string_view placement);

  // Sets format's ad callbacks from the table: each posts its row to the main thread.
  void ConnectCallbacks(engine::sdk::Ad* ad, RequestType format);
  std::function<void()> OnMain(void (AdsHandler::*handler)());

  std::shared_ptr<engine::sdk::MainThreadQueue> queue_;
  bool m_isBannerLoad = false;
};

}  // namespace Zentor::Bundles::Internal
