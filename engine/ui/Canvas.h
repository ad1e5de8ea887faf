// A surface of the user interface drawn over the 3D view. A root canvas sits
// at the screen centre with one unit per reference pixel, so the world
// position of any element under it is its screen point in pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;

class Canvas : public Component {
 public:
  COMPONENT_TYPE();

  // Root canvases draw in ascending order (ties keep hierarchy order); within
  // a canvas, elements draw in hierarchy order, so a later sibling is on top.
  // A canvas below another canvas is part of that canvas and has no order of its own.
  int sortingOrder = 0;

  bool IsRootCanvas() const;  // no enabled canvas above it
  float ScaleFactor() const;  // screen pixels per canvas unit (from its CanvasScaler, else 1)
  Vec2 Size() const;          // in canvas units: the screen size over the scale factor
  UiRect LocalRect() const;   // in canvas units, centred on the canvas origin

  // Puts a root canvas at the screen centre, unrotated, scaled by its factor.
  void Place();
  // Place, then bring the position of every rect transform below it up to date.
  void Layout();

  // The active root canvases in drawing order, bottom first.
  static std::vector<Canvas*> RootCanvases();
  // The same canvases unsorted, for a look-up that only wants the top-most of
  // a few; fn must not enable or disable canvases.
  template <class Fn>
  static void ForEachRootCanvas(Fn fn);
  // Whether a draws below b: by sorting order, then hierarchy order.
  static bool DrawsBelow(const Canvas* a, const Canvas* b);
  // Layout of every root canvas; gives them in drawing order, as RootCanvases
  // does. The event system and the draw list call it.
  static std::vector<Canvas*> LayoutAll();

  // An element below this root canvas moved; its next layout brings it in
  // step even when it skips the walk.
  void NoteMoved(RectTransform* element);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void PlaceAsRoot();  // Place, known to be a root canvas
  void LayoutChildren();  // Layout, known to be a root canvas and its object's canvas
  void SyncMoved();
  void ClearMoved();
  bool Settled() const;

  // Its root's tree version and this canvas's rect as of its last walk.
  bool laidOut_ = false;
  // What the last placement as a root saw; while it is all the same, the
  // transform is where a placement would put it.
  bool placed_ = false;
  uint64_t placedVersion_ = 0;
  Vec2 placedScreen_{0, 0};
  float placedScale_ = 0;
  const GameObject* laidOutRoot_ = nullptr;  // and the root whose tree version laidOutAt_ is
  unsigned laidOutAt_ = 0;
  UiRect laidOutRect_;
  bool walking_ = false;
  unsigned walks_ = 0;  // layout walks so far
  // Placed and laid out, as of this scene version (see Settled).
  bool settled_ = false;
  unsigned settledAt_ = 0;
  // Whether it is a root canvas and its scaler, as of a scene version.
  mutable bool shapeKnown_ = false;
  mutable bool root_ = true;
  mutable unsigned shapeAt_ = 0;
  mutable const CanvasScaler* scaler_ = nullptr;
  std::vector<Ref<RectTransform>> moved_;  // since the last layout, each once
  unsigned movedLists_ = 0;                // times moved_ was cleared
};

namespace detail {
const std::vector<Ref<Canvas>>& EnabledCanvases();
}

template <class Fn>
void Canvas::ForEachRootCanvas(Fn fn) {
  for (const Ref<Canvas>& ref : detail::EnabledCanvases())
    if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) fn(c);
}

}  // namespace engine::ui
