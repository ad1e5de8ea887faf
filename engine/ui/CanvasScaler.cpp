#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

REGISTER_COMPONENT(CanvasScaler, Field("uiScaleMode", &CanvasScaler::uiScaleMode),
                   Field("scaleFactor", &CanvasScaler::scaleFactor),
                   Field("referenceResolution", &CanvasScaler::referenceResolution),
                   Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight));

namespace {
// Blending in log space keeps the result symmetric: a screen twice as wide and
// half as tall as the reference scales by 1 at a match of 0.5.
float MatchScale(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  float t = math::Clamp01(match);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}
}  // namespace

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (!last_ || last_->screen != screenSize || last_->reference != referenceResolution ||
      last_->match != matchWidthOrHeight)
    last_ = Answer{screenSize, referenceResolution, matchWidthOrHeight,
                   MatchScale(screenSize, referenceResolution, matchWidthOrHeight)};
  return last_->factor;
}

}  // namespace engine::ui
