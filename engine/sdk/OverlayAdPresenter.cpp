/*
 * Draws the simulated ads with the engine's own UI. Present claims the single ad slot, builds the
 * overlay if there is none and shows it; a tick at the end of each frame then counts down in
 * unscaled time. Reaching zero does not close the ad: it ends when the close button is pressed or
 * the overlay object is gone, and only then does the caller's callback run. The frame hook and the
 * button listeners hold the shared state weakly, so they do nothing once the presenter is
 * destroyed.
 */
#include "engine/sdk/OverlayAdPresenter.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/sdk/AdOnScreen.h"
#include "engine/sdk/EndOfFrameHook.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
namespace {

constexpr Vec2 REFERENCE_RESOLUTION{1080, 2340};

GameObject* MakeCanvas(std::string_view name, int sortingOrder) {
  GameObject* go = GameObject::Create(std::string(name));
  go->SetLayer(LayerMask::NameToLayer("UI"));
  go->AddComponent<ui::RectTransform>();
  go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->referenceResolution = REFERENCE_RESOLUTION;
  // Keeps the canvas across scene loads, so a scene change does not cut an ad short.
  GameObject::DontDestroyOnLoad(go);
  return go;
}

// An element under parent: anchored between anchorMin and anchorMax, at position from them.
GameObject* MakeElement(std::string_view name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                        Vec2 sizeDelta) {
  GameObject* go = GameObject::Create(std::string(name), parent->GetTransform());
  go->SetLayer(parent->Layer());
  auto* rect = go->AddComponent<ui::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeDelta(sizeDelta);
  rect->SetAnchoredPosition(position);
  return go;
}

ui::Text* MakeText(std::string_view name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   std::string_view text, int fontSize) {
  GameObject* go = MakeElement(name, parent, anchor, anchor, position, size);
  auto* label = go->AddComponent<ui::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  // A label must not take presses, or pressing the word "Close" would miss the button behind it.
  label->raycastTarget = false;
  return label;
}

// Rounds up, so 4.2 seconds left reads "5" and "0" appears only when the time is up; an overshoot
// below zero also reads "0".
std::string SecondsLeftText(float remaining) {
  return std::to_string(remaining > 0 ? static_cast<int>(std::ceil(remaining)) : 0);
}

}  // namespace

// The Refs are checked before use because the UI objects can be destroyed from outside; an empty
// overlay or banner is built again when next shown.
struct OverlayAdPresenter::State : AdOnScreen {
  Ref<GameObject> overlay;
  Ref<ui::Text> title;
  Ref<ui::Text> countdown;
  Ref<GameObject> banner;
  std::function<void()> bannerClick;

  void BuildOverlay(const std::weak_ptr<State>& self) {
    GameObject* root = MakeCanvas(OVERLAY_NAME, OVERLAY_SORTING_ORDER);
    GameObject* backdrop = MakeElement("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<ui::Image>()->color = {0.05f, 0.05f, 0.08f, 0.96f};
    title = MakeText("Title", root, {0.5f, 0.5f}, {0, 200}, {900, 120}, "", 72);
    countdown = MakeText("Countdown", root, {0.5f, 0.5f}, {0, 0}, {400, 200}, "", 140);
    GameObject* close = MakeElement("btnClose", root, {1, 1}, {1, 1}, {-120, -140}, {180, 110});
    close->AddComponent<ui::Image>()->color = {0.85f, 0.85f, 0.85f, 1};
    // The button can outlive the presenter, so its listener holds the state weakly; a strong
    // pointer would keep the state, and with it the frame hook, alive as long as the button.
    close->AddComponent<ui::Button>()->onClick.AddListener([self] {
      if (auto state = self.lock()) state->Close();
    });
    ui::Text* label = MakeText("Text", close, {0.5f, 0.5f}, {0, 0}, {180, 110}, "Close", 44);
    label->color = Color::Black();
    overlay = root;
  }

  void BuildBanner(const std::weak_ptr<State>& self) {
    GameObject* root = MakeCanvas(BANNER_NAME, BANNER_SORTING_ORDER);
    GameObject* strip = MakeElement("Strip", root, {0, 0}, {1, 0}, {0, 80}, {0, 160});
    strip->AddComponent<ui::Image>()->color = {0.9f, 0.9f, 0.75f, 1};
    strip->AddComponent<ui::Button>()->onClick.AddListener([self] {
      auto state = self.lock();
      if (state && state->bannerClick) state->bannerClick();
    });
    ui::Text* label = MakeText("Text", strip, {0.5f, 0.5f}, {0, 0}, {900, 120}, "Ad banner", 48);
    label->color = Color::Black();
    banner = root;
  }

  // Counts on past zero while the ad waits to be closed; remaining then stays at or below zero,
  // which Close reads as watched to the end.
  void Tick() {
    if (!presenting) return;
    if (!overlay) {  // the scene was cleared under it: the ad ends unwatched
      Close();
      return;
    }
    remaining -= Time::UnscaledDeltaTime();
    if (countdown) countdown->SetText(SecondsLeftText(remaining));
  }

  // With a 5 second ad, closing after 3 seconds leaves 2 and reports false; closing after 5.02
  // leaves -0.02 and reports true. Does nothing when no ad is up.
  void Close() {
    if (!presenting) return;
    // Hidden before End, because the callback may present the next ad at once on this same
    // overlay, and hiding it afterwards would take that ad off the screen.
    if (GameObject* go = overlay.Get()) go->SetActive(false);
    End(remaining <= 0);
  }
};

OverlayAdPresenter::OverlayAdPresenter() : state_(std::make_shared<State>()) {
  AddEndOfFrameHook(state_, [](State& state) { state.Tick(); });
}

OverlayAdPresenter::~OverlayAdPresenter() = default;

bool OverlayAdPresenter::Present(AdFormat format, float seconds, Done done) {
  State& s = *state_;
  // Claimed before anything is drawn, so a refused call leaves the current ad's title, countdown
  // and callback untouched.
  if (!s.Begin(seconds, std::move(done))) return false;
  if (!s.overlay) s.BuildOverlay(state_);
  s.title->SetText(format == AdFormat::Rewarded ? "Rewarded ad" : "Advertisement");
  s.countdown->SetText(SecondsLeftText(seconds));
  s.overlay->SetActive(true);
  return true;
}

bool OverlayAdPresenter::IsPresenting() const { return state_->presenting; }

void OverlayAdPresenter::ShowBanner(std::function<void()> onClick) {
  State& s = *state_;
  if (!s.banner) s.BuildBanner(state_);
  // Replaces the callback of an earlier call; the strip's listener looks it up at each click, so
  // the button needs no new listener.
  s.bannerClick = std::move(onClick);
  s.banner->SetActive(true);
}

void OverlayAdPresenter::HideBanner() {
  if (GameObject* go = state_->banner.Get()) go->SetActive(false);
  // Also releases whatever the callback captured.
  state_->bannerClick = nullptr;
}

bool OverlayAdPresenter::IsBannerVisible() const {
  // Null before the first ShowBanner or after the banner object was destroyed; both count as not
  // visible.
  GameObject* go = state_->banner.Get();
  return go && go->ActiveSelf();
}

}  // namespace engine::sdk
