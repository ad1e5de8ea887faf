// The rectangle of a user-interface element, beside its object's Transform:
// anchors in the parent's rect, a pivot, a size and a position from the anchors.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Canvas;

// The Transform's local position is where the pivot sits relative to the
// parent's pivot, in canvas units, and stays the one truth for moves and
// tweens. The anchored position is that point measured from the anchor
// reference instead; the two are kept in step both ways:
// - moving the Transform (a tween, SetLocalPosition) changes the anchored position;
// - setting the anchored position, or a change of the parent's size (a new
//   screen size, a re-parenting), moves the Transform so that the anchored
//   position is kept.
// A template's "anchoredPosition" places the object (over the x, y of its
// "position") when it is first laid out: on its first activation or the first
// call that needs its rect. Without one, the Transform's position does.
class RectTransform : public Component {
 public:
  COMPONENT_TYPE();

  // The measures. Each set tells the world, so that the canvas above walks
  // its layout again at its next turn instead of skipping it.
  Vec2 AnchorMin() const { return m_anchorMin; }  // fractions of the parent's rect
  void SetAnchorMin(Vec2 anchor) { SetMeasure(m_anchorMin, anchor); }
  Vec2 AnchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vec2 anchor) { SetMeasure(m_anchorMax, anchor); }
  Vec2 Pivot() const { return m_pivot; }  // fraction of this rect that the position names
  void SetPivot(Vec2 pivot) { SetMeasure(m_pivot, pivot); }
  Vec2 SizeDelta() const { return m_sizeDelta; }  // size minus the span of the anchors
  void SetSizeDelta(Vec2 sizeDelta) { SetMeasure(m_sizeDelta, sizeDelta); }

  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 position);

  Vec2 Size() const;            // canvas units
  void SetSize(Vec2 size);      // through sizeDelta, for the current anchors
  UiRect Rect() const;          // local: relative to the pivot, in this object's units
  UiRect ParentRect() const;    // the rect the anchors refer to, relative to the parent's pivot
  Vec2 AnchorReference() const; // where the pivot sits at anchored position (0, 0), in the parent's units
  // Rect and anchor reference of an element that is not a root canvas, for a
  // parent rect the caller already knows (layout walks the tree top-down).
  UiRect RectIn(const UiRect& parentRect) const;
  Vec2 AnchorReferenceIn(const UiRect& parentRect) const;

  // Corners in world space (for elements under a root canvas: screen pixels,
  // z aside): bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners();
  UiRect ScreenRect();          // screen pixels, bottom-left origin; the bounds of the corners
  // The screen point on this element's plane, relative to its pivot in local
  // units; false when the element is seen edge-on.
  bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local);
  bool ContainsScreenPoint(Vec2 screenPoint);  // inside Rect()

  Canvas* RootCanvas() const;   // the root canvas above (or on) this object, if any
  // What an object without a rect measures as: the rect of the nearest root
  // canvas at or above from (the screen's without one), centred on its origin.
  static UiRect CanvasRectAbove(const Transform* from);

  // Brings this element in step with its Transform; cheap when nothing
  // changed. Layout calls it every frame, parents first.
  void Sync();
  // A root canvas's layout walk: the canvas and the count of its walks.
  struct Walk {
    const Canvas* canvas = nullptr;
    unsigned number = 0;
  };
  // Sync of an element that is not a root canvas, against its parent's rect;
  // from a walk, the rect is kept for SyncInWalk.
  void SyncIn(const UiRect& parentRect);
  void SyncIn(const UiRect& parentRect, const Walk& walk);
  // The sync against the rect the given walk measured this element in, if
  // that walk reached it; false otherwise.
  bool SyncInWalk(const Walk& walk);
  // Sync of the chain from the root canvas down to this element.
  void SyncUp();

  void Awake() override;

 private:
  friend struct RectTransformFields;
  Vec2 CurrentAnchoredPosition() const;
  static void NoteMove(Transform& t);
  void SetMeasure(Vec2& measure, Vec2 value);  // every setter of a measure goes through it
  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_sizeDelta{100, 100};
  Vec2 m_anchoredPosition{0, 0};
  Vec2 lastLocal_{0, 0};      // the Transform's x, y as of the last sync
  Vec2 lastReference_{0, 0};  // the anchor reference as of the last sync
  bool synced_ = false;
  bool placeFromField_ = false;  // the anchored position came from a template
  friend class Canvas;
  Walk movedOn_;          // the canvas's list of moved elements it is on, and which clearing of it
  Walk walk_;             // the walk that last synced it
  UiRect walkParentRect_;  // and the parent's rect it used
  // RootCanvas as of a scene version.
  mutable bool rootKnown_ = false;
  mutable unsigned rootAt_ = 0;
  mutable Canvas* root_ = nullptr;
};

}  // namespace engine::ui
