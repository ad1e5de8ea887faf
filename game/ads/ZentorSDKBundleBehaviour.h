// The SDK bundle's start-up object, at the root of the first scene: checks its
// place and settings, starts the bundle's log, analytics and ads, reports the
// application's resume and, when the settings ask, shows a frames-per-second label.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "game/ads/ZentorLog.h"

namespace engine::ui {
class Text;
}

namespace Zentor::Bundles::Internal {

// Start-up errors (engine log, exact):
//   ZentorSDKBundle prefab HAS to be at the ROOT level!
//   Can't find ZentorSDKBundle Settings file.
// Then the bundle's lines (tag "ZentorSDKBundle"): "Initializing Analytics",
// and "Initializing Ad" when the settings enable ads.
class ZentorSDKBundleBehaviour : public engine::Component {
 public:
  COMPONENT_TYPE();

  static constexpr std::string_view TAG = "ZentorSDKBundle";
  static constexpr int FPS_FONT_SIZE = 30;
  static constexpr float FPS_REFRESH_TIME = 0.5f;   // seconds between label updates
  static constexpr std::string_view FPS_OVERLAY_NAME = "ZentorFPS";

  ZentorLogLevel logLevel = ZentorLogLevel::ERROR;  // serialised as "logLevel": "ERROR", "WARNING" or "DEBUG"

  static ZentorSDKBundleBehaviour* Instance();  // the running bundle, or null

  void Awake() override;  // the start-up, in order; a failed check stops it
  void Update() override;  // the frames-per-second label
  void OnDestroy() override;
  // From the host's pause and resume: a resume is reported to analytics.
  void OnApplicationPause(bool paused);

  const std::string& FpsText() const { return fpsText_; }  // "" until the first update

 private:
  bool CheckRoot() const;
  void MakeFpsLabel();
  std::string fpsText_;
  float fpsTime_ = 0;
  bool running_ = false;
  bool showFps_ = false;
  int pauseListener_ = 0;
  engine::Ref<engine::GameObject> fpsOverlay_;
  engine::Ref<engine::ui::Text> fpsLabel_;
};

}  // namespace Zentor::Bundles::Internal
