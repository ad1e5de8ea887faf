// A line or block of text in an element's rect. The size is in canvas units;
// the renderer scales it with the element to screen pixels.
#pragma once
#include <string>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  COMPONENT_TYPE();

  std::string text;  // UTF-8
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;  // resource path of a font; empty: the default font

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value) { text = std::string(value); }
};

}  // namespace engine::ui
