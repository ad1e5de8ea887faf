// How a canvas maps its units to screen pixels: a reference resolution
// matched by width, by height or in between, or a constant pixel size.
#pragma once
#include <optional>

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

 private:
  // The last answer and what it was worked out from: layout asks for the same
  // factor many times a frame, and the blend takes two logarithms and a power.
  struct Answer {
    Vec2 screen{0, 0};
    Vec2 reference{0, 0};
    float match = 0;
    float factor = 0;
  };
  mutable std::optional<Answer> last_;
};

}  // namespace engine::ui
