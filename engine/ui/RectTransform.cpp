/*
 * Works out an element's rect and place from its anchors, pivot, size delta and anchored position,
 * measured against the parent's rect or a canvas. The position is held twice, as the anchored
 * position here and as the Transform's local position; the local position and anchor reference
 * remembered from the last sync tell which copy is newer. Sizes are computed on demand by climbing
 * the parents, while positions are written by a sync. Corner and screen queries therefore sync the
 * chain above first, from the top down.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

struct RectTransformFields {
  // Reading the anchored position from a template places the object at once
  // when it is already attached, else at its first sync.
  static FieldInfo AnchoredPosition() {
    FieldInfo f;
    f.name = "anchoredPosition";
    f.read = [](Component& c, const nlohmann::json& j) {
      auto& rt = static_cast<RectTransform&>(c);
      rt.m_anchoredPosition = j.get<Vec2>();
      rt.placeFromField_ = true;
      if (rt.GetTransform()) {
        // Clearing the flag sends the sync down its first-time path, which pushes the field.
        // Otherwise an unmoved object under an unchanged reference would return early and keep its
        // old place.
        rt.synced_ = false;
        rt.Sync();
      }
    };
    f.write = [](const Component& c) {
      return nlohmann::json(static_cast<const RectTransform&>(c).CurrentAnchoredPosition());
    };
    return f;
  }

  // A measure read from a template is a change like a set.
  static FieldInfo Measure(std::string name, Vec2 RectTransform::*member) {
    FieldInfo f = Field(std::move(name), member);
    // The plain reader is captured by value before f.read is replaced, so the wrapper calls the
    // original and not itself.
    f.read = [read = f.read](Component& c, const nlohmann::json& j) {
      read(c, j);
      World::Get().NoteSceneChange(c.GetGameObject());
    };
    return f;
  }
  static FieldInfo AnchorMin() { return Measure("anchorMin", &RectTransform::m_anchorMin); }
  static FieldInfo AnchorMax() { return Measure("anchorMax", &RectTransform::m_anchorMax); }
  static FieldInfo Pivot() { return Measure("pivot", &RectTransform::m_pivot); }
  static FieldInfo SizeDelta() { return Measure("sizeDelta", &RectTransform::m_sizeDelta); }
};

REGISTER_COMPONENT(RectTransform, RectTransformFields::AnchorMin(), RectTransformFields::AnchorMax(),
                   RectTransformFields::Pivot(), RectTransformFields::SizeDelta(),
                   RectTransformFields::AnchoredPosition());

namespace {

// Null for a disabled or nested canvas, whose element is then measured like an ordinary rect.
Canvas* RootCanvasOn(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->Enabled() && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

// A parent that is neither a rect nor a canvas measures as a canvas would.
UiRect RectTransform::CanvasRectAbove(const Transform* from) {
  Vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  for (const Transform* t = from; t; t = t->Parent())
    if (auto* c = RootCanvasOn(t->GetGameObject())) {
      size = c->Size();
      break;
    }
  // Centred on the origin: a size of 1080 by 1920 gives x -540, y -960.
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

UiRect RectTransform::ParentRect() const {
  const Transform* t = GetTransform();
  const Transform* parent = t ? t->Parent() : nullptr;
  if (!parent) return CanvasRectAbove(nullptr);
  const GameObject* go = parent->GetGameObject();
  // The canvas is asked before the RectTransform, since a root canvas sets its own size whatever
  // anchors its object carries. Otherwise Rect() comes back here for the grandparent, so the climb
  // ends at a root canvas, a parent without a rect, or the top.
  if (auto* c = RootCanvasOn(go)) return c->LocalRect();
  if (auto* rt = go->GetComponent<RectTransform>()) return rt->Rect();
  return CanvasRectAbove(parent);
}

// Only stores the value and notes the change. The object moves at a later sync, when the anchor
// reference is found to differ.
void RectTransform::SetMeasure(Vec2& measure, Vec2 value) {
  measure = value;
  World::Get().NoteSceneChange(GetGameObject());
}

// A move of an active element is kept by its root canvas for the canvas's
// next layout.
void RectTransform::NoteMove(Transform& t) {
  GameObject* go = t.GetGameObject();
  if (!go->ActiveInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>())
    if (Canvas* canvas = rt->RootCanvas()) canvas->NoteMoved(rt);
}

void RectTransform::Awake() {
  if (Transform* t = GetTransform()) t->SetMoveListener(&RectTransform::NoteMove);
  SyncUp();
}

Vec2 RectTransform::Size() const {
  if (const Transform* t = GetTransform())
    if (auto* c = RootCanvasOn(t->GetGameObject())) return c->Size();
  // With a parent 1000 wide, anchors at 0.1 and 0.9 and a size delta of -20, the width is 1000 *
  // 0.8 - 20 = 780.
  return ParentRect().Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

// The inverse of Size(): asking for 500 in a 1000 wide parent with anchors 0.1 and 0.9 stores 500
// - 800 = -300.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (m_anchorMax - m_anchorMin)); }

UiRect RectTransform::Rect() const {
  if (const Transform* t = GetTransform())
    if (auto* c = RootCanvasOn(t->GetGameObject())) return c->LocalRect();
  return RectIn(ParentRect());
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  Vec2 size = parentRect.Size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
  // In the element's own space, with the pivot at the origin: 200 by 100 with pivot (0.5, 0)
  // starts at (-100, 0).
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const UiRect& parentRect) const {
  // The pivot picks a point between the anchors, in the parent's space. For a parent from -500 to
  // 500, anchors 0.2 and 0.6 and pivot 0.5, x is -500 + 1000 * 0.4 = -100.
  return parentRect.Min() + parentRect.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

// What a sync would make of the anchored position, without moving anything:
// a copy of a moved element must start where the element is.
Vec2 RectTransform::CurrentAnchoredPosition() const {
  const Transform* t = GetTransform();
  if (!t || RootCanvasOn(t->GetGameObject())) return m_anchoredPosition;
  Vec2 local(t->LocalPosition().x, t->LocalPosition().y);
  // Must choose as SyncIn does: once synced, a differing local position wins; before that, the
  // Transform wins unless a template gave the position.
  bool pull = synced_ ? local != lastLocal_ : !placeFromField_;
  return pull ? local - AnchorReference() : m_anchoredPosition;
}

void RectTransform::Sync() {
  Transform* t = GetTransform();
  if (!t) return;
  if (RootCanvasOn(t->GetGameObject())) {  // the canvas places its own object
    synced_ = true;
    return;
  }
  SyncIn(ParentRect());
}

bool RectTransform::SyncInWalk(const Walk& walk) {
  // The saved parent rect holds only for the walk that stored it, so both canvas and number must
  // match; otherwise nothing is synced.
  if (!walk.canvas || walk_.canvas != walk.canvas || walk_.number != walk.number) return false;
  SyncIn(walkParentRect_);
  return true;
}

void RectTransform::SyncIn(const UiRect& parentRect) { SyncIn(parentRect, Walk{}); }

void RectTransform::SyncIn(const UiRect& parentRect, const Walk& walk) {
  Transform* t = GetTransform();
  if (!t) return;
  if (walk.canvas) {
    walk_ = walk;
    walkParentRect_ = parentRect;
  }
  Vec2 reference = AnchorReferenceIn(parentRect);
  Vec3 local = t->LocalPosition();
  Vec2 localXY(local.x, local.y);
  bool push = false;
  if (!synced_) {
    // At the first sync a position read from a template is pushed; without one, the place the
    // object already has is adopted.
    push = placeFromField_;
    synced_ = true;
  } else if (localXY != lastLocal_) {
    push = false;  // moved from outside: the Transform wins
  } else if (reference != lastReference_) {
    // The parent's size, an anchor or the pivot changed, so the anchored position stays and the
    // object moves. If the reference goes from -100 to -200 with an anchored x of 30, local x goes
    // from -70 to -170.
    push = true;
  } else {
    return;
  }
  if (push) {
    Vec2 p = reference + m_anchoredPosition;
    t->SetLocalPosition({p.x, p.y, local.z});
    localXY = p;
  } else {
    m_anchoredPosition = localXY - reference;
  }
  // Both are compared exactly next time; a stale local position would make this push look like a
  // move from outside.
  lastLocal_ = localXY;
  lastReference_ = reference;
}

void RectTransform::SyncUp() {
  std::vector<RectTransform*> chain;
  Canvas* canvas = nullptr;
  for (Transform* t = GetTransform(); t; t = t->Parent()) {
    GameObject* go = t->GetGameObject();
    if (auto* c = RootCanvasOn(go)) {
      canvas = c;
      break;
    }
    if (auto* rt = go->GetComponent<RectTransform>()) chain.push_back(rt);
  }
  // The chain was gathered from the element upwards, so after the canvas it is walked backwards,
  // placing parents before their children.
  if (canvas) canvas->Place();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vec2 RectTransform::AnchoredPosition() {
  Sync();
  return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Sync();
  m_anchoredPosition = position;
  Transform* t = GetTransform();
  // On a root canvas's own object the value is stored but moves nothing.
  if (!t || RootCanvasOn(t->GetGameObject())) return;
  Vec2 reference = AnchorReference();
  Vec2 p = reference + position;
  t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
  lastLocal_ = p;
  lastReference_ = reference;
  synced_ = true;
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
  SyncUp();
  UiRect r = Rect();
  // Bottom-left, top-left, top-right, bottom-right in local space, before the transform.
  std::array<Vec3, 4> corners = {Vec3(r.XMin(), r.YMin(), 0), Vec3(r.XMin(), r.YMax(), 0),
                                 Vec3(r.XMax(), r.YMax(), 0), Vec3(r.XMax(), r.YMin(), 0)};
  if (Transform* t = GetTransform())
    for (Vec3& c : corners) c = t->TransformPoint(c);
  return corners;
}

UiRect RectTransform::ScreenRect() {
  auto corners = WorldCorners();
  // The upright box around the corners, so a turned element gets a larger one: a 100 pixel square
  // at 45 degrees measures about 141 each way.
  Vec2 lo(corners[0]), hi(corners[0]);
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2(c));
    hi = glm::max(hi, Vec2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) {
  SyncUp();
  Transform* t = GetTransform();
  if (!t) return false;
  // A ray into the screen through the point, met with the element's plane.
  Mat4 toLocal = t->WorldToLocal();
  // The w of 1 lets the matrix's translation apply to the point; the 0 below keeps it out of the
  // direction.
  Vec3 origin(toLocal * Vec4(screenPoint.x, screenPoint.y, 0, 1));
  Vec3 direction(toLocal * Vec4(0, 0, 1, 0));
  // The element is seen edge-on, so the ray runs along its plane and the division below would blow
  // up. The output is left untouched.
  if (std::fabs(direction.z) < 1e-6f) return false;
  float along = -origin.z / direction.z;
  Vec3 hit = origin + direction * along;
  local = {hit.x, hit.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
  Vec2 local;
  return ScreenPointToLocal(screenPoint, local) && Rect().Contains(local);
}

// The chain above changes only with the scene version; a moved element asks
// at every move.
Canvas* RectTransform::RootCanvas() const {
  const unsigned version = World::Get().SceneVersion();
  // The separate flag lets a null result be cached too, so an element without a canvas does not
  // climb again.
  if (rootKnown_ && rootAt_ == version) return root_;
  Canvas* found = nullptr;
  for (const Transform* t = GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) found = c;
  root_ = found;
  rootKnown_ = true;
  rootAt_ = version;
  return found;
}

}  // namespace engine::ui
