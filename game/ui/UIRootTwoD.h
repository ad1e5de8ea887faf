// The root of the user interface: four canvases, drawn in this order, into
// which the windows are sorted by their WindowType. Its children named
// "NormalCanvas", "ModalCanvas", "TipCanvas" and "SystemCanvas" are the
// canvases; any that the scene lacks is made at creation.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "game/ui/WindowType.h"

namespace game {

class UIRootTwoD : public engine::Component {
 public:
  COMPONENT_TYPE();

  static UIRootTwoD* Instance();  // null until one has been created

  engine::GameObject* normalCanvas = nullptr;
  engine::GameObject* modalCanvas = nullptr;
  engine::GameObject* tipCanvas = nullptr;
  engine::GameObject* systemCanvas = nullptr;

  // A second root destroys itself at once and logs " UIRoot2D Already Awaked !!! ";
  // the first becomes Instance, keeps its object across scene loads and finds its canvases.
  void Awake() override;
  void OnDestroy() override;

  // Re-parents the window under the canvas of winType keeping its local pose;
  // a type above System leaves it where it is.
  void SortWindow(engine::Transform* winTransform, WindowType winType);
  engine::GameObject* CanvasOf(WindowType winType) const;  // null for an unknown type

  static constexpr engine::Vec2 REFERENCE_RESOLUTION{1080, 2340};  // the windows' design size, portrait
  static constexpr std::string_view CANVAS_NAMES[4] = {"NormalCanvas", "ModalCanvas", "TipCanvas", "SystemCanvas"};

 private:
  engine::GameObject* FindOrMakeCanvas(int index);
};

}  // namespace game
