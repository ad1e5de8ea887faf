// How a canvas maps its units to screen pixels: a reference resolution
// matched by width, by height or in between, or a constant pixel size.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_UI_ENUM_JSON(ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

class CanvasScaler : public Component {
 public:
  COMPONENT_TYPE();

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;                 // ConstantPixelSize: screen pixels per canvas unit
  Vec2 referenceResolution{1080, 1920};  // ScaleWithScreenSize: the layout's design size
  float matchWidthOrHeight = 0;          // 0: match the width, 1: the height, in between: blend

  // Screen pixels per canvas unit for a screen of this size. A canvas
  // without a scaler uses 1.
  float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace engine::ui
