// A text label placed in the 3D scene (a sign, a score over a prop):
// drawn in the object's plane, facing along its forward axis, lit by nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class TextMesh3D : public Component {
 public:
  COMPONENT_TYPE();
  ~TextMesh3D() override;

  std::string text;  // UTF-8; "\n" breaks lines
  Color color = Color::White();
  int fontSize = 40;            // glyph resolution in pixels
  float characterSize = 0.05f;  // world units per font pixel, before the object's scale
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the object's origin
  TextAnchor alignment = TextAnchor::MiddleCenter;  // left, centre or right alignment of the lines (horizontal part only)

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value) { text = std::string(value); }
  // Height of one line in world units, the object's scale aside.
  float LineHeight() const { return fontSize * characterSize; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int drawnSlot_ = -1;  // in the renderer's list of enabled 3D texts
};

}  // namespace engine::ui
