#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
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

// Sibling indices from the scene root down: sorting these compares hierarchy order.
std::vector<int> HierarchyKey(const Transform* t) {
  std::vector<int> key;
  for (; t; t = t->Parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

bool IsRootCanvasOn(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->Enabled() && c->IsRootCanvas();
}

// Parents first. Each element is given the rect its parent measures, so none
// walks up its chain; canvasRect is what an object without a rect measures as.
void LayoutTree(Transform* t, const UiRect& parentRect, UiRect canvasRect) {
  GameObject* go = t->GetGameObject();
  if (!go->ActiveInHierarchy()) return;
  UiRect own = canvasRect;
  auto* rt = go->GetComponent<RectTransform>();
  if (IsRootCanvasOn(go)) {
    own = canvasRect = go->GetComponent<Canvas>()->LocalRect();
    if (rt) rt->Sync();  // the canvas places its own object
  } else if (rt) {
    rt->SyncIn(parentRect);
    own = rt->RectIn(parentRect);
  }
  for (int i = 0; i < t->ChildCount(); ++i) LayoutTree(t->GetChild(i), own, canvasRect);
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(b)); }

}  // namespace

bool Canvas::IsRootCanvas() const {
  const Transform* t = GetTransform();
  for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent())
    if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UiRect Canvas::LocalRect() const {
  Vec2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::Place() {
  Transform* t = GetTransform();
  if (!t || !IsRootCanvas()) return;
  Vec3 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
  float s = ScaleFactor();
  Vec3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vec3(1);
  Vec3 local(s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1),
             s / (parentScale.z != 0 ? parentScale.z : 1));
  // Only write what changed: every write bumps the transform's version.
  const Vec3& current = t->LocalScale();
  if (!Near(current.x, local.x) || !Near(current.y, local.y) || !Near(current.z, local.z)) t->SetLocalScale(local);
  if (Quat r = t->Rotation(); std::fabs(std::fabs(r.w) - 1.0f) > 1e-6f) t->SetRotation(Quat(1, 0, 0, 0));
  Vec3 p = t->Position();
  if (!Near(p.x, centre.x) || !Near(p.y, centre.y) || !Near(p.z, centre.z)) t->SetPosition(centre);
}

void Canvas::Layout() {
  Place();
  Transform* t = GetTransform();
  if (!t) return;
  auto* rt = GetComponent<RectTransform>();
  LayoutTree(t, rt ? rt->ParentRect() : UiRect{}, RectTransform::CanvasRectAbove(t));
}

std::vector<Canvas*> Canvas::RootCanvases() {
  auto& registry = Registry();
  std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  for (auto& ref : registry) {
    Canvas* c = ref.Get();
    if (!c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    entries.push_back({c, HierarchyKey(c->GetTransform())});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (auto& e : entries) out.push_back(e.canvas);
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

void Canvas::Update() { Place(); }

// After the tweens of the frame and before drawing.
void Canvas::LateUpdate() {
  if (IsRootCanvas()) Layout();
}

}  // namespace engine::ui
