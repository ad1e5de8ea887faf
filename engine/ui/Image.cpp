#include "engine/ui/Image.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine::ui {

REGISTER_COMPONENT(Image, Field("sprite", &Image::sprite), Field("color", &Image::color),
                   Field("raycastTarget", &Image::raycastTarget), Field("type", &Image::type),
                   Field("fillMethod", &Image::fillMethod), Field("fillOrigin", &Image::fillOrigin),
                   Field("fillAmount", &Image::fillAmount), Field("fillClockwise", &Image::fillClockwise),
                   Field("preserveAspect", &Image::preserveAspect));

namespace {

// Sprites found under the current resources root. The coin flights put the
// same few sprites on fresh images all the time, and a look-up asks the file
// system; assets are not taken away while the game runs.
bool SpriteExists(std::string_view path) {
  static std::string root;
  static std::set<std::string, std::less<>> found;
  if (Resources::Root().native() != root) {
    root = Resources::Root().native();
    found.clear();
  }
  if (found.find(path) != found.end()) return true;
  if (!Resources::Exists(path, ResourceKind::Sprite)) return false;
  found.emplace(path);
  return true;
}

}  // namespace

void Image::SetSprite(std::string_view path) {
  if (!path.empty() && !SpriteExists(path)) {
    Log::Warning("Image: no sprite \"" + std::string(path) + "\" for " + Name());
    sprite.clear();
    return;
  }
  sprite = std::string(path);
}

void Image::SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

}  // namespace engine::ui
