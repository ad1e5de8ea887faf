/*
 * Starts the bundle from Awake and undoes that in OnDestroy. Awake first checks its place, the
 * settings and whether another bundle already runs; only then does it take the shared Current()
 * slot and set running_. Update and OnDestroy test running_, so a component whose Awake stopped
 * early neither draws nor releases anything. The frame-rate label lives on a separate root object
 * that this one creates and later destroys.
 */
#include "game/ads/ZentorSDKBundleBehaviour.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/sdk/AppLifecycle.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/SDKBundle.h"

namespace Zentor::Bundles::Internal {

REGISTER_COMPONENT(ZentorSDKBundleBehaviour, Field("logLevel", &ZentorSDKBundleBehaviour::logLevel));

namespace {

engine::Ref<ZentorSDKBundleBehaviour>& Current() {
  static engine::Ref<ZentorSDKBundleBehaviour> current;
  return current;
}

constexpr int FPS_SORTING_ORDER = 1001;  // above everything, ads included

// fps with one decimal, "59.9", whatever the locale.
std::string FormatFps(float fps) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, fps, std::chars_format::fixed, 1);
  return "FPS: " + std::string(buf, r.ptr);
}

}  // namespace

ZentorSDKBundleBehaviour* ZentorSDKBundleBehaviour::Instance() { return Current().Get(); }

bool ZentorSDKBundleBehaviour::CheckRoot() const { return GetTransform()->Parent() == nullptr; }

void ZentorSDKBundleBehaviour::Awake() {
  if (!CheckRoot()) {
    engine::Log::Error("ZentorSDKBundle prefab HAS to be at the ROOT level!");
    return;
  }
  const SDKBundleSettings* settings = SDKBundle::SDKSettings();
  if (!settings) {
    engine::Log::Error("Can't find ZentorSDKBundle Settings file.");
    return;
  }
  // A second bundle removes its own object. Its running_ is still false, so its OnDestroy leaves
  // the first one's slot alone.
  if (Instance() && Instance() != this) {
    engine::GameObject::Destroy(GetGameObject());
    return;
  }
  Current() = this;
  running_ = true;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  showFps_ = settings->enableFPS;
  if (showFps_) MakeFpsLabel();
  // The listener captures this, so OnDestroy must remove it by the id kept here.
  pauseListener_ = engine::sdk::AppLifecycle::AddPauseListener([this](bool paused) { OnApplicationPause(paused); });

  // Must come before the two Log calls below: they print only at DEBUG, and until now the log
  // still has its earlier level.
  ZentorLog::Initialize(logLevel);
  AnalyticsManager::Initialize(*settings, true);
  ZentorLog::Log(TAG, "Initializing Analytics");
  if (SDKBundle::IsEnableAds()) {
    AdManager::Instance()->Init();
    ZentorLog::Log(TAG, "Initializing Ad");
  }
}

// A label of FPS_FONT_SIZE in the screen rectangle x 40, y 0, 100 x 20 from the
// top-left corner, on a canvas of its own above everything.
void ZentorSDKBundleBehaviour::MakeFpsLabel() {
  engine::GameObject* root = engine::GameObject::Create(std::string(FPS_OVERLAY_NAME));
  root->SetLayer(engine::LayerMask::NameToLayer("UI"));
  root->AddComponent<engine::ui::RectTransform>();
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = FPS_SORTING_ORDER;
  engine::GameObject::DontDestroyOnLoad(root);
  engine::GameObject* labelObject = engine::GameObject::Create("Label", root->GetTransform());
  labelObject->SetLayer(root->Layer());
  auto* rect = labelObject->AddComponent<engine::ui::RectTransform>();
  // Anchors and pivot all sit at (0, 1), the top-left corner, so the position {40, 0} is the
  // offset of the label's own top-left corner.
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({100, 20});
  rect->SetAnchoredPosition({40, 0});
  auto* label = labelObject->AddComponent<engine::ui::Text>();
  label->fontSize = FPS_FONT_SIZE;
  label->alignment = engine::ui::TextAnchor::UpperLeft;
  // The label lies above everything, so it must not catch touches meant for what is below.
  label->raycastTarget = false;
  fpsOverlay_ = root;
  fpsLabel_ = label;
}

void ZentorSDKBundleBehaviour::Update() {
  if (!running_ || !showFps_) return;
  // Unscaled time, so slowing or pausing the game does not change the figure; the test below also
  // keeps the division from a zero delta.
  float delta = engine::Time::UnscaledDeltaTime();
  if (delta <= 0) return;
  float fps = 1.0f / delta;
  fpsTime_ += delta;
  // The text shows the rate of the one frame that reaches the limit, not an average. With frames
  // of 0.2 s the sum goes 0.2, 0.4, 0.6, so the third frame writes "FPS: 5.0" and the sum restarts
  // at 0.
  if (fpsTime_ < FPS_REFRESH_TIME) return;
  fpsTime_ = 0;
  fpsText_ = FormatFps(fps);
  if (engine::ui::Text* label = fpsLabel_.Get()) label->SetText(fpsText_);
}

void ZentorSDKBundleBehaviour::OnApplicationPause(bool paused) {
  if (!paused) AnalyticsManager::OnApplicationResume();
}

void ZentorSDKBundleBehaviour::OnDestroy() {
  if (!running_) return;
  engine::sdk::AppLifecycle::RemovePauseListener(pauseListener_);
  // The overlay is a root object kept across scene loads, so it would not go away with this
  // object.
  if (engine::GameObject* overlay = fpsOverlay_.Get()) engine::GameObject::Destroy(overlay);
  if (Current().Get() == this) Current().Reset();
}

}  // namespace Zentor::Bundles::Internal
