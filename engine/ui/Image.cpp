#include "engine/ui/Image.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine::ui {

REGISTER_COMPONENT(Image, Field("sprite", &Image::sprite), Field("color", &Image::color),
                   Field("raycastTarget", &Image::raycastTarget), Field("type", &Image::type),
                   Field("fillMethod", &Image::fillMethod), Field("fillOrigin", &Image::fillOrigin),
                   Field("fillAmount", &Image::fillAmount), Field("fillClockwise", &Image::fillClockwise),
                   Field("preserveAspect", &Image::preserveAspect));

void Image::SetSprite(std::string_view path) {
  if (!path.empty() && !Resources::Exists(path, ResourceKind::Sprite)) {
    Log::Warning("Image: no sprite \"" + std::string(path) + "\" for " + Name());
    sprite.clear();
    return;
  }
  sprite = std::string(path);
}

void Image::SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

}  // namespace engine::ui
