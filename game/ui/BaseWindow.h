// The base of every screen: its lifecycle hooks, the open and close sequences
// with their animations, the dark backdrop and the close-on-tap button.
//
// A window class overrides the hooks it needs:
//   InitCtrl   once, when the window is created: look the controls up
//   OnPreOpen  each open, before InitMsg and before the object is activated
//   InitMsg    each open: register message handlers (ClearMsg removes them)
//   OnOpen     each open, when the open animation has ended (at once without one)
//   OnPreClose each close, after ClearMsg
//   OnClose    each close, when the close animation has ended; call the base,
//              which hides the backdrop and deactivates the window
//   DestroyUI  once, when the window's object is destroyed; a window class that
//              overrides OnDestroy calls the base
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/WindowInfo.h"

namespace game {

class BaseWindow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> emptyClose;  // the close-on-tap button, made on demand
  engine::Ref<engine::GameObject> mask;        // the backdrop, made on demand
  bool hasOpen = false;                        // from the start of DoOpen to the start of DoClose
  engine::Tween tweener;                       // the open or close tween whose end calls the hook
  engine::ui::CanvasGroup* canvasGroup = nullptr;  // fades the whole window; found or added at creation

  // The settings on the same object, found on first use (a default one is
  // added when the template has none).
  WindowInfo* windowInfo();
  // The class name the window manager knows this window by ("MainWindow").
  virtual std::string WindowName() const { return std::string(TypeName()); }

  // Hooks; the base versions do nothing unless said otherwise.
  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose();  // hides the backdrop, then deactivates the window
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  virtual void CloseWindow();  // closes this window through WindowMgr by its name

  // The creation step: AddClose, InitCtrl, the canvas group. Runs once, from
  // Awake or, for a template made inactive, when the window manager creates it.
  // A window class that overrides Awake calls the base first.
  void Awake() override;
  void EnsureCreated();

  void DoOpen();                // reset, OnPreOpen, InitMsg, activate, open animation, backdrop
  void DoClose(bool needPlay);  // ClearMsg, OnPreClose, close animation (or OnClose at once)
  void PlayOpenAnim();
  void PlayCloseAnim();
  void ResetWindow();  // open position, scale 1, alpha 1
  void AddMask();      // shows the backdrop just behind the window when WindowInfo.mask
  void AddClose();     // adds the close-on-tap button when WindowInfo.closeOnEmpty
  // The engine's destroy hook runs the window's DestroyUI, through OnDestory.
  // That name, like LoadBenner and PEDestoryTimed, keeps its spelling on
  // purpose: the game's code calls it by it.
  void OnDestroy() override { OnDestory(); }
  void OnDestory() { DestroyUI(); }

  // The alpha of the whole window (its canvas group; 1 before creation).
  float GroupAlpha() const;
  void SetGroupAlpha(float alpha);

 private:
  void KillTweens();
  engine::Tween FadeTo(float alpha, float duration);  // the canvas group's alpha, unscaled time
  void OpenAnimEnded();
  void CloseAnimEnded();
  void AfterAnimTime(std::function<void()> hook);  // runs hook once animTime has passed since the animation began

  WindowInfo* m_windowInfo = nullptr;
  engine::Tween alphaTweener_;  // the alpha half of ScaleAndAlpha
  float animStartedAt_ = 0;     // unscaled time the open or close animation began
  bool created_ = false;
};

}  // namespace game
