#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

REGISTER_COMPONENT(Canvas, Field("sortingOrder", &Canvas::sortingOrder));

namespace {

// Enabled canvases, in the order they were enabled; sorted when asked for.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

Vec2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

int Depth(const Transform* t) {
  int depth = 0;
  for (; t->Parent(); t = t->Parent()) ++depth;
  return depth;
}

// Hierarchy order, as sibling indices read from the scene root down: an
// ancestor comes before what lies below it, and of two subtrees the one of
// the earlier sibling first.
bool BeforeInHierarchy(const Transform* a, const Transform* b) {
  if (a == b) return false;
  const int da = Depth(a), db = Depth(b);
  for (int d = da; d > db; --d) a = a->Parent();
  for (int d = db; d > da; --d) b = b->Parent();
  if (a == b) return da < db;  // one lies below the other
  while (a->Parent() != b->Parent()) a = a->Parent(), b = b->Parent();
  return a->GetSiblingIndex() < b->GetSiblingIndex();
}

bool IsRootCanvasOn(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->Enabled() && c->IsRootCanvas();
}

// Parents first. Each element is given the rect its parent measures, so none
// walks up its chain; canvasRect is what an object without a rect measures as.
// A walk of a root canvas's own leaves each element the rect it was measured
// against (walk names the canvas and its walk).
void LayoutTree(Transform* t, const UiRect& parentRect, UiRect canvasRect, const RectTransform::Walk& walk) {
  GameObject* go = t->GetGameObject();
  if (!go->ActiveInHierarchy()) return;
  UiRect own = canvasRect;
  auto* rt = go->GetComponent<RectTransform>();
  if (IsRootCanvasOn(go)) {
    own = canvasRect = go->GetComponent<Canvas>()->LocalRect();
    if (rt) rt->Sync();  // the canvas places its own object
  } else if (rt) {
    rt->SyncIn(parentRect, walk);
    own = rt->RectIn(parentRect);
  }
  for (int i = 0; i < t->ChildCount(); ++i) LayoutTree(t->GetChild(i), own, canvasRect, walk);
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(b)); }

}  // namespace

// What it depends on (the canvases above, enabled or not, and the parents)
// changes only with the scene version, so the answer is kept until then: it
// is asked for several times a frame for every canvas and by every element's
// sync.
bool Canvas::IsRootCanvas() const {
  const unsigned version = World::Get().SceneVersion();
  if (shapeKnown_ && shapeAt_ == version) return root_;
  const Transform* t = GetTransform();
  root_ = true;
  for (const Transform* p = t ? t->Parent() : nullptr; p && root_; p = p->Parent())
    if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) root_ = false;
  scaler_ = GetComponent<CanvasScaler>();
  shapeKnown_ = true;
  shapeAt_ = version;
  return root_;
}

float Canvas::ScaleFactor() const {
  IsRootCanvas();  // brings the scaler up to date
  return scaler_ ? scaler_->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UiRect Canvas::LocalRect() const {
  Vec2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::Place() {
  if (GetTransform() && IsRootCanvas()) PlaceAsRoot();
}

void Canvas::PlaceAsRoot() {
  Transform* t = GetTransform();
  const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  float s = ScaleFactor();
  if (placed_ && placedVersion_ == t->Version() && placedScreen_ == screen && placedScale_ == s) return;
  Vec3 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
  Vec3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vec3(1);
  Vec3 local(s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1),
             s / (parentScale.z != 0 ? parentScale.z : 1));
  // Only write what changed: every write bumps the transform's version.
  const Vec3& current = t->LocalScale();
  if (!Near(current.x, local.x) || !Near(current.y, local.y) || !Near(current.z, local.z)) t->SetLocalScale(local);
  if (Quat r = t->Rotation(); std::fabs(std::fabs(r.w) - 1.0f) > 1e-6f) t->SetRotation(Quat(1, 0, 0, 0));
  Vec3 p = t->Position();
  if (!Near(p.x, centre.x) || !Near(p.y, centre.y) || !Near(p.z, centre.z)) t->SetPosition(centre);
  placed_ = true;
  placedVersion_ = t->Version();
  placedScreen_ = screen;
  placedScale_ = s;
}

void Canvas::Layout() {
  Place();
  Transform* t = GetTransform();
  if (!t) return;
  // A root canvas measures its children against itself: what lies above it
  // is not asked for (every frame, for each canvas).
  if (IsRootCanvasOn(GetGameObject())) {
    if (GetGameObject()->GetComponent<Canvas>() == this)
      LayoutChildren();
    else
      LayoutTree(t, UiRect{}, UiRect{}, {});
    return;
  }
  auto* rt = GetComponent<RectTransform>();
  LayoutTree(t, rt ? rt->ParentRect() : UiRect{}, RectTransform::CanvasRectAbove(t), {});
}

const std::vector<Ref<Canvas>>& detail::EnabledCanvases() { return Registry(); }

bool Canvas::DrawsBelow(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return BeforeInHierarchy(a->GetTransform(), b->GetTransform());
}

std::vector<Canvas*> Canvas::RootCanvases() {
  auto& registry = Registry();
  std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> out;
  out.reserve(registry.size());
  for (auto& ref : registry)
    if (Canvas* c = ref.Get(); c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  // A handful of canvases, asked for several times a frame: an insertion sort
  // in place, stable, with no key built.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && DrawsBelow(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
  return out;
}

std::vector<Canvas*> Canvas::LayoutAll() {
  std::vector<Canvas*> canvases = RootCanvases();
  for (Canvas* c : canvases) c->Layout();
  return canvases;
}

void Canvas::Awake() { Place(); }

void Canvas::OnEnable() {
  auto& registry = Registry();
  if (std::find(registry.begin(), registry.end(), Ref<Canvas>(this)) == registry.end()) registry.push_back(this);
  Place();
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

// A root canvas that is its object's canvas, placed and laid out at its last
// turn, with the scene, the screen, the scale and its transform as they were
// then and no element moved since, has nothing to do: a placement and a
// layout would each find the same and skip (most frames, for every canvas).
bool Canvas::Settled() const {
  if (!settled_ || !moved_.empty()) return false;
  const unsigned version = World::Get().SceneVersion();
  if (settledAt_ != version || shapeAt_ != version) return false;  // the scaler is the one found then
  const Vec2 screen = ScreenSize();
  if (placedScreen_ != screen) return false;
  const float scale = scaler_ ? scaler_->ScaleFactorFor(screen) : 1.0f;
  return scale == placedScale_ && GetTransform()->Version() == placedVersion_;
}

void Canvas::Update() {
  if (!Settled()) Place();
}

// After the tweens of the frame and before drawing. A root canvas that is the
// one enabled canvas of its object (the usual case) is found to be root once
// here, instead of again by each step of the layout.
void Canvas::LateUpdate() {
  if (Settled()) return;
  settled_ = false;
  if (!IsRootCanvas()) return;
  if (!Enabled() || GetGameObject()->GetComponent<Canvas>() != this) {
    Layout();
    return;
  }
  PlaceAsRoot();
  LayoutChildren();
  settledAt_ = World::Get().SceneVersion();
  const GameObject* root = GetGameObject()->Root();
  settled_ = laidOut_ && placed_ && laidOutRoot_ == root && laidOutAt_ == root->TreeVersion() &&
             GetGameObject()->ActiveInHierarchy();
}

// Every element was in step after the last walk; while the shape of the
// canvas's tree (its root's tree version: a change elsewhere in the scene
// does not count) and the canvas rect stay as they were then, no rect an
// element is measured against has changed, so only the elements moved since
// need their sync and the walk is skipped.
void Canvas::LayoutChildren() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  const UiRect own = LocalRect();
  const GameObject* root = GetGameObject()->Root();
  if (laidOut_ && laidOutRoot_ == root && laidOutAt_ == root->TreeVersion() && laidOutRect_ == own)
    return SyncMoved();
  Transform* t = GetTransform();
  walking_ = true;  // the walk's own moves leave the elements in step
  ++walks_;
  if (auto* rt = GetComponent<RectTransform>()) rt->Sync();  // the canvas places its own object
  for (int i = 0; i < t->ChildCount(); ++i) LayoutTree(t->GetChild(i), own, own, {this, walks_});
  walking_ = false;
  ClearMoved();
  laidOut_ = true;
  laidOutRoot_ = root;
  laidOutAt_ = root->TreeVersion();
  laidOutRect_ = own;
}

// As the walk would: a sync against the parent's rect, for the elements it
// reaches (an inactive one waits for its activation's walk). An element the
// last walk reached is synced against the rect that walk measured it in,
// which nothing has changed since.
void Canvas::SyncMoved() {
  const RectTransform::Walk last{this, walks_};
  for (const Ref<RectTransform>& ref : moved_)
    if (RectTransform* rt = ref.Get(); rt && rt->GetGameObject()->ActiveInHierarchy()) {
      if (!rt->SyncInWalk(last)) rt->Sync();
    }
  ClearMoved();
}

// Each element once: it carries the list it is on (this canvas's, as of
// which clearing of it), so a busy frame's many moves cost one check each.
void Canvas::NoteMoved(RectTransform* element) {
  if (walking_ || !IsActiveAndEnabled() || GetGameObject()->GetComponent<Canvas>() != this) return;
  if (element->movedOn_.canvas == this && element->movedOn_.number == movedLists_) return;
  element->movedOn_ = {this, movedLists_};
  moved_.push_back(element);
}

void Canvas::ClearMoved() {
  moved_.clear();
  ++movedLists_;
}

}  // namespace engine::ui
