// A copy of the element's image or text drawn behind it, offset and in
// another colour. Outline (Outline.h) is the same copy in four directions.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine::ui {

class Shadow : public Component {
 public:
  COMPONENT_TYPE();

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};   // canvas units, y up
  bool useGraphicAlpha = true;  // the copy's alpha is multiplied by the element's

  void SetEffectColor(const Color& c) { effectColor = c; }
};

}  // namespace engine::ui
