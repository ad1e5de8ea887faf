/*
 * Builds each tween from a getter and a setter on one float of a component. The lambdas hold a raw
 * pointer to it, so the component is also handed to Tweens::To as the tween's target.
 */
#include "engine/ui/UiTweenTo.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui::UiTweenTo {

Tween Fade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  return Tweens::To(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

Tween Fade(Graphic* graphic, float alpha, float duration) {
  if (!graphic) return {};
  return Tweens::To(
      graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha, duration);
}

Tween Fill(Image* image, float amount, float duration) {
  if (!image) return {};
  // Writes through SetFillAmount, not straight to the field as the fades do.
  return Tweens::To(
      image, [image] { return image->fillAmount; }, [image](float f) { image->SetFillAmount(f); }, amount, duration);
}

}  // namespace engine::ui::UiTweenTo
