/*
 * Keeps one live interface root and gives windows the canvas that matches their type. The first
 * root to awake registers itself in CurrentRoot and then finds or makes its canvases, so Instance
 * and SortWindow are of use only after that. The canvas index ties together the name, the drawing
 * order and the member it is stored in.
 */
#include "game/ui/UIRootTwoD.h"

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

REGISTER_COMPONENT(UIRootTwoD);

namespace {
// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
engine::Ref<UIRootTwoD>& CurrentRoot() {
  static engine::Ref<UIRootTwoD> root;
  return root;
}
}  // namespace

UIRootTwoD* UIRootTwoD::Instance() { return CurrentRoot().Get(); }

void UIRootTwoD::Awake() {
  if (UIRootTwoD* existing = Instance(); existing && existing != this) {
    engine::Log::Warning(" UIRoot2D Already Awaked !!! ");
    engine::GameObject::Destroy(GetGameObject());
    // Leaves before the registration, so the first root and its canvases stay in use.
    return;
  }
  CurrentRoot() = this;
  engine::GameObject* go = GetGameObject();
  // A root placed under a parent is not marked; only a top-level object is.
  if (!go->GetTransform()->Parent()) engine::GameObject::DontDestroyOnLoad(go);
  normalCanvas = FindOrMakeCanvas(0);
  modalCanvas = FindOrMakeCanvas(1);
  tipCanvas = FindOrMakeCanvas(2);
  systemCanvas = FindOrMakeCanvas(3);
}

void UIRootTwoD::OnDestroy() {
  // A duplicate root is destroyed too, and without this test it would clear the registration of
  // the first one.
  if (CurrentRoot().Get() == this) CurrentRoot().Reset();
}

engine::GameObject* UIRootTwoD::FindOrMakeCanvas(int index) {
  engine::Transform* root = GetGameObject()->GetTransform();
  // A canvas already in the scene is returned with its own settings; the layer, order and scaler
  // below apply only to new ones.
  if (engine::Transform* found = root->Find(CANVAS_NAMES[index])) return found->GetGameObject();
  // A root canvas of its own, drawn after the ones before it.
  engine::GameObject* go = engine::GameObject::Create(std::string(CANVAS_NAMES[index]));
  go->SetLayer(engine::LayerMask::NameToLayer("UI"));
  go->AddComponent<engine::ui::RectTransform>();
  // Index 2, for example, makes "TipCanvas" with order 2, above "ModalCanvas" with order 1.
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = index;
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = REFERENCE_RESOLUTION;
  scaler->matchWidthOrHeight = 0.0f;
  go->GetTransform()->SetParent(root, false);
  return go;
}

engine::GameObject* UIRootTwoD::CanvasOf(WindowType winType) const {
  switch (winType) {
    case WindowType::Normal:
      return normalCanvas;
    case WindowType::Modal:
      return modalCanvas;
    case WindowType::Tips:
      return tipCanvas;
    case WindowType::System:
      return systemCanvas;
  }
  // Reached by a value outside the four types, for instance one read from data; SortWindow then
  // does nothing.
  return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
  engine::GameObject* canvas = CanvasOf(winType);
  if (!winTransform || !canvas) return;
  winTransform->SetParent(canvas->GetTransform(), false);
}

}  // namespace game
