// The desktop's advertising network: no ads are fetched, but loads fill,
// fail and take time as its settings say, and it calls back from a thread of
// its own as a phone's network does. A shown ad goes through its presenter.
// Its times run on the game's unscaled clock: callbacks due by the end of a
// frame are raised then, on the network's thread, while the main thread waits.
#pragma once
#include <memory>
#include <string_view>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SimulatedAdSettings.h"

namespace engine::sdk {

// Behaviour, per ad object:
// - Load: after `latency` seconds, fills with chance `fill` (loaded), or fails
//   with "No fill". A load while one is under way fails with "Load already in progress".
// - Show (rewarded, interstitial): not loaded fails to show with "Ad not loaded";
//   with another ad up, "Another ad is showing"; otherwise, with chance `fail`,
//   "Simulated show failure". A shown ad is used up: opening, then the presenter
//   plays it for `length` seconds; on its close a rewarded ad watched to its end
//   earns the reward with chance `reward`, then closed.
// - Banner: Show puts the strip up when loaded; a tap on it is opening, then closed.
// Draws come from the game's one random source, on the calling thread, so a
// seeded run replays; only the callbacks run on the network's thread. The
// network and its ads are driven from the main thread (Initialize, Load, Show, Hide).
class SimulatedAdNetwork final : public AdNetwork {
 public:
  SimulatedAdNetwork(SimulatedAdSettings settings, std::shared_ptr<AdPresenter> presenter);
  ~SimulatedAdNetwork() override;  // the thread stops once the last of its ads is gone too

  std::string_view Name() const override { return "simulated"; }
  const SimulatedAdSettings& Settings() const;
  void Initialize(std::function<void()> onComplete) override;  // completes at the end of the frame, on the network's thread
  std::unique_ptr<Ad> CreateRewardedAd(std::string_view unitId) override;
  std::unique_ptr<Ad> CreateInterstitialAd(std::string_view unitId) override;
  std::unique_ptr<Ad> CreateBannerView(std::string_view unitId, BannerSize size, BannerPosition position) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine::sdk
