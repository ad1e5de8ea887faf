/*
 * Registers Shadow with its template fields; Outline registers the same three under its own type.
 */
#include "engine/ui/Shadow.h"

namespace engine::ui {

REGISTER_COMPONENT(Shadow, Field("effectColor", &Shadow::effectColor),
                   Field("effectDistance", &Shadow::effectDistance),
                   Field("useGraphicAlpha", &Shadow::useGraphicAlpha));

}  // namespace engine::ui
