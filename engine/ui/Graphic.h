// What the widgets that draw have in common: a colour and whether the
// element catches pointer presses. Image, RawImage and Text derive from it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // the event system hits only graphics that say so

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  void SetColor(const Color& c) { color = c; }
  RectTransform* GetRectTransform() const;
};

}  // namespace engine::ui
