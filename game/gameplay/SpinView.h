// One slot label on a spin wheel: a child of the wheel's "spin" element, turned
// to its angle, with the slot's amount in its 3D text "txtCount".
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class TextMesh3D;
}

namespace game {

class SpinInfo;

class SpinView {
 public:
  explicit SpinView(engine::GameObject* go);  // keeps go and finds "txtCount" under it

  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::ui::TextMesh3D> txtCount;  // empty when the label has none
  const SpinInfo* spinInfo = nullptr;            // the slot shown, null until SetData
  float angle = 0;                               // the label's turn about the wheel's axis, degrees

  // Keeps both, turns go to (0, 0, angle), writes the amount of a coin slot
  // (other slots keep the template's text) and shows go.
  void SetData(const SpinInfo* info, float angle);
  void Clear();  // hides go
};

}  // namespace game
