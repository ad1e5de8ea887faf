// The advertising network the game's ad code drives: initialisation, and one
// ad object per format (rewarded, interstitial, banner) that loads, shows and hides.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sdk {

enum class AdFormat { Rewarded, Interstitial, Banner };
std::string_view AdFormatName(AdFormat format);  // "rewarded", "interstitial", "banner"

// Why a load or a show failed; the text is the network's own.
struct AdError {
  std::string message;
};

// What a load asks for; the game always sends the default request.
struct AdRequest {};

enum class BannerSize { Standard };  // the network's standard phone banner
enum class BannerPosition { Bottom, Top };

// Callbacks of one ad object; any may be empty. A network calls them on a
// thread of its own: a receiver hands them to the main thread before it
// touches its state, and captures only what it shares with that thread.
struct AdCallbacks {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onOpening;  // the ad is on screen (a banner: the user clicked it)
  std::function<void()> onClosed;   // back to the game (a banner: after the click-through)
  std::function<void(const AdError&)> onFailedToShow;  // rewarded and interstitial
  std::function<void()> onUserEarnedReward;            // rewarded
};

// One ad object of the network, made for a unit id and reused for every load.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdFormat Format() const = 0;
  // Replaces every callback; after the ad is destroyed none is called again
  // (one already running on the network's thread may still finish).
  virtual void SetCallbacks(AdCallbacks callbacks) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;  // any thread
  // Shows a loaded ad; one that is not loaded fails to show (rewarded,
  // interstitial) or stays hidden (banner).
  virtual void Show() = 0;
  virtual void Hide() = 0;  // a banner leaves the screen; nothing for the others
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual std::string_view Name() const = 0;
  // Starts the network; onComplete follows, possibly on the network's thread.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<Ad> CreateRewardedAd(std::string_view unitId) = 0;
  virtual std::unique_ptr<Ad> CreateInterstitialAd(std::string_view unitId) = 0;
  virtual std::unique_ptr<Ad> CreateBannerView(std::string_view unitId, BannerSize size, BannerPosition position) = 0;
};

// No network: initialisation completes at once, loads never answer, nothing shows.
class NullAdNetwork final : public AdNetwork {
 public:
  std::string_view Name() const override { return "none"; }
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<Ad> CreateRewardedAd(std::string_view unitId) override;
  std::unique_ptr<Ad> CreateInterstitialAd(std::string_view unitId) override;
  std::unique_ptr<Ad> CreateBannerView(std::string_view unitId, BannerSize size, BannerPosition position) override;
};

}  // namespace engine::sdk
