// Tweens of the user interface: fading a canvas group or one graphic (image,
// raw image, text) and filling an image. They belong to the component they change.
#pragma once
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;

// Like the transform tweens (engine/tween/TweenTo.h): default ease-out
// quadratic, start read when the tween starts, silent end when the component
// goes; kill with Tweens::Kill(component). A null component yields an empty handle.
namespace UiTweenTo {

Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween Fade(Graphic* graphic, float alpha, float duration);  // the colour's alpha
Tween Fill(Image* image, float amount, float duration);      // fillAmount, kept within 0..1

}  // namespace UiTweenTo

}  // namespace engine::ui
