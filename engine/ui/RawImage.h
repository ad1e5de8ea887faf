// A whole texture (a picture, a camera's render target) drawn in an
// element's rect, with a choice of the part of it to show.
#pragma once
#include <string>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  COMPONENT_TYPE();

  std::string texture;           // resource path or a camera's target name; empty: a plain rect
  Vec4 uvRect{0, 0, 1, 1};       // x, y, width, height of the texture part, in 0..1
};

}  // namespace engine::ui
