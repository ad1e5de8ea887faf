/*
 * Registers RawImage with its template fields, of which color and raycastTarget are inherited
 * through Graphic.
 */
#include "engine/ui/RawImage.h"

namespace engine::ui {

REGISTER_COMPONENT(RawImage, Field("texture", &RawImage::texture), Field("color", &RawImage::color),
                   Field("raycastTarget", &RawImage::raycastTarget), Field("uvRect", &RawImage::uvRect));

}  // namespace engine::ui
