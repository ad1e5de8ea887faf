// A sprite drawn in an element's rect, tinted by its colour, optionally cut
// by a fill (a bar, a dial). The renderer reads these fields as they stand.
#pragma once
#include <string>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  COMPONENT_TYPE();

  std::string sprite;           // resource path ("Atlas/Icons/star"); empty: a plain rect in the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;           // see FillMethod
  float fillAmount = 1;         // 0..1, used when type is Filled
  bool fillClockwise = true;    // radial fills
  bool preserveAspect = false;  // fit the sprite inside the rect keeping its proportions

  const std::string& Sprite() const { return sprite; }
  // An empty path clears the sprite. A path that names no sprite resource
  // logs `Image: no sprite "<path>" for <object name>` and clears it.
  void SetSprite(std::string_view path);
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
};

}  // namespace engine::ui
