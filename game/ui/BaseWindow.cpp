/*
 * Runs a window through opening and closing, with an optional animation, backdrop and
 * click-outside button. DoOpen resets the pose, runs the hooks, shows the object and starts the
 * animation, whose end calls OnOpen. DoClose goes the other way and ends in OnClose, which hides
 * the object. hasOpen makes a repeated open or close do nothing. The running animation lives in
 * tweener and alphaTweener_, and KillTweens must empty both before another one starts, or the old
 * one's end hook would still fire.
 */
#include "game/ui/BaseWindow.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/frame/Util.h"
#include "game/ui/WindowMgr.h"

namespace game {

namespace {
const engine::Vec3 ZERO_SCALE{0, 0, 0};
const engine::Vec3 ONE_SCALE{1, 1, 1};
constexpr const char* NOT_IMPLEMENTED = "未实现";
// Frame times add up to a hair under a round animation time.
constexpr float TIME_SLACK = 1e-4f;
}  // namespace

WindowInfo* BaseWindow::windowInfo() {
  if (!m_windowInfo) m_windowInfo = Util::AddMissingComponent<WindowInfo>(GetGameObject());
  return m_windowInfo;
}

void BaseWindow::Awake() { EnsureCreated(); }

// The flag is set before the work, so a nested call from InitCtrl returns at once. WindowInfo's
// closeOnEmpty must be set by now, since AddClose reads it here.
void BaseWindow::EnsureCreated() {
  if (created_) return;
  created_ = true;
  AddClose();
  InitCtrl();
  canvasGroup = Util::AddMissingComponent<engine::ui::CanvasGroup>(GetGameObject());
}

// The backdrop is a sibling of the window, not a child, so hiding the window alone would leave it
// on screen. It may not exist, as when WindowInfo asks for no mask.
void BaseWindow::OnClose() {
  if (engine::GameObject* backdrop = mask.Get()) backdrop->SetActive(false);
  GetGameObject()->SetActive(false);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(WindowName()); }

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  hasOpen = true;
  // The last close may have left the window at scale 0, alpha 0 or defaultPos, and the open
  // animation sets only the properties it animates.
  ResetWindow();
  OnPreOpen();
  InitMsg();
  GetGameObject()->SetActive(true);
  PlayOpenAnim();
  AddMask();
}

// Messages are cleared and OnPreClose runs at once, even when an animation follows; OnClose waits
// for the animation's end.
void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
    return;
  }
  KillTweens();  // an open tween still running must not call OnOpen after this
  OnClose();
}

void BaseWindow::ResetWindow() {
  engine::Transform* tr = GetTransform();
  tr->SetLocalPosition(windowInfo()->openPos);
  tr->SetLocalScale(ONE_SCALE);
  SetGroupAlpha(1.0f);
}

void BaseWindow::KillTweens() {
  tweener.Kill();
  tweener = {};
  // The alpha half of ScaleAndAlpha too: left running, a fade-out would hide a reopened window.
  alphaTweener_.Kill();
  alphaTweener_ = {};
}

// Runs on unscaled time, the same clock as animStartedAt_, so AfterAnimTime can compare the two.
engine::Tween BaseWindow::FadeTo(float alpha, float duration) {
  return engine::TweenTo::Float([this] { return GroupAlpha(); }, [this](float a) { SetGroupAlpha(a); }, alpha,
                                duration, this)
      .SetUnscaled();
}

void BaseWindow::PlayOpenAnim() {
  // Also stops a close animation still running when the window is reopened; its end would call
  // OnClose and hide the window again.
  KillTweens();
  WindowInfo* info = windowInfo();
  engine::Transform* tr = GetTransform();
  const float time = info->animTime;
  animStartedAt_ = engine::Time::UnscaledNow();
  switch (info->animType) {
    case OpenAnimType::Position:
      tr->SetLocalPosition(info->defaultPos);
      tweener = engine::TweenTo::LocalMove(tr, info->openPos, time).SetUnscaled();
      break;
    case OpenAnimType::Scale:
      tr->SetLocalScale(ZERO_SCALE);
      tweener = engine::TweenTo::Scale(tr, ONE_SCALE, time).SetUnscaled();
      break;
    case OpenAnimType::Alpha:
      SetGroupAlpha(0.0f);
      tweener = FadeTo(1.0f, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      SetGroupAlpha(0.0f);
      tr->SetLocalScale(ZERO_SCALE);
      // Both halves last the same time, but the end hook hangs on the scale tween alone, so OnOpen
      // runs once.
      tweener = engine::TweenTo::Scale(tr, ONE_SCALE, time).SetUnscaled();
      alphaTweener_ = FadeTo(1.0f, time);
      break;
    case OpenAnimType::Custom:
      // No animation is played for Custom: the hook runs immediately, as for None, and an error is
      // logged.
      OnOpen();
      engine::Log::Error(NOT_IMPLEMENTED);
      return;
    case OpenAnimType::None:
    default:
      OnOpen();
      return;
  }
  tweener.OnComplete([this] { AfterAnimTime([this] { OpenAnimEnded(); }); });
}

void BaseWindow::OpenAnimEnded() {
  // Emptied before the hook, so a close started from OnOpen does not find the finished tween still
  // in tweener.
  tweener = {};
  OnOpen();
}

// A tween started during a frame also advances by that frame's time, so it
// lands one frame before its full time is up; the hook waits for the rest.
// The wait is a tween of nothing, kept in tweener so that KillTweens stops it.
void BaseWindow::AfterAnimTime(std::function<void()> hook) {
  // Started at 10.0 with animTime 0.3 and now at 10.28, rest is 0.02, so a wait of 0.0199 s
  // follows. At 10.29995 rest is below the slack and the hook runs directly.
  const float rest = animStartedAt_ + windowInfo()->animTime - engine::Time::UnscaledNow();
  if (rest <= TIME_SLACK) {
    hook();
    return;
  }
  tweener = engine::TweenTo::Float([] { return 0.0f; }, [](float) {}, 0.0f, rest - TIME_SLACK, this)
                .SetUnscaled()
                .OnComplete(std::move(hook));
}

// Scale and alpha are not reset first, so a window closed halfway through opening shrinks or fades
// from where it stands. Position does jump to openPos before moving out.
void BaseWindow::PlayCloseAnim() {
  KillTweens();
  WindowInfo* info = windowInfo();
  engine::Transform* tr = GetTransform();
  const float time = info->animTime;
  animStartedAt_ = engine::Time::UnscaledNow();
  switch (info->closeAnimType) {
    case OpenAnimType::Position:
      tr->SetLocalPosition(info->openPos);
      tweener = engine::TweenTo::LocalMove(tr, info->defaultPos, time).SetUnscaled();
      break;
    case OpenAnimType::Scale:
      tweener = engine::TweenTo::Scale(tr, ZERO_SCALE, time).SetUnscaled();
      break;
    case OpenAnimType::Alpha:
      tweener = FadeTo(0.0f, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      tweener = engine::TweenTo::Scale(tr, ZERO_SCALE, time).SetUnscaled();
      alphaTweener_ = FadeTo(0.0f, time);
      break;
    case OpenAnimType::Custom:
      OnClose();
      engine::Log::Error(NOT_IMPLEMENTED);
      return;
    case OpenAnimType::None:
    default:
      OnClose();
      return;
  }
  tweener.OnComplete([this] { AfterAnimTime([this] { CloseAnimEnded(); }); });
}

void BaseWindow::CloseAnimEnded() {
  tweener = {};
  OnClose();
}

// The backdrop is created once and reused on later opens. If CreatePart gives nothing, the window
// opens without one and the next open tries again.
void BaseWindow::AddMask() {
  if (!windowInfo()->mask) return;
  engine::Transform* tr = GetTransform();
  engine::Transform* canvas = tr->Parent();
  if (!mask) {
    engine::GameObject* backdrop = WindowMgr::Instance().CreatePart("WindowMask", canvas);
    if (!backdrop) return;
    backdrop->SetLayer(GetGameObject()->Layer());
    backdrop->SetName("Mask");
    backdrop->GetTransform()->SetParent(canvas, false);
    mask = backdrop;
  }
  // Just behind the window, in front of everything opened before it.
  const int index = tr->GetSiblingIndex();
  // With the window at index 3, the backdrop is given 3 and the window 4.
  mask->GetTransform()->SetSiblingIndex(index);
  tr->SetSiblingIndex(index + 1);
  mask->SetActive(true);
}

void BaseWindow::AddClose() {
  if (!windowInfo()->closeOnEmpty || emptyClose) return;
  engine::Transform* tr = GetTransform();
  engine::GameObject* button = WindowMgr::Instance().CreatePart("WindowClose", tr);
  if (!button) return;
  button->SetLayer(GetGameObject()->Layer());
  button->SetName("EmptyClose");
  button->GetTransform()->SetParent(tr, false);
  button->GetTransform()->SetAsFirstSibling();  // behind all of the window's own content
  emptyClose = button;
  if (auto* click = button->GetComponent<engine::ui::Button>()) {
    // Leaves CloseWindow as the single listener, so one click asks for one close.
    click->onClick.RemoveAllListeners();
    Util::AddListener(click, this, "CloseWindow", [this] { CloseWindow(); });
  }
}

// Without a canvas group alpha reads as 1 and setting it does nothing. A fade then changes nothing
// on screen but still takes its time and reaches its end hook.
float BaseWindow::GroupAlpha() const { return canvasGroup ? canvasGroup->Alpha() : 1.0f; }

void BaseWindow::SetGroupAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

}  // namespace game
