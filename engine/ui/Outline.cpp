/*
 * Registers Outline with its template fields, all three of them inherited from Shadow.
 */
#include "engine/ui/Outline.h"

namespace engine::ui {

REGISTER_COMPONENT(Outline, Field("effectColor", &Outline::effectColor),
                   Field("effectDistance", &Outline::effectDistance),
                   Field("useGraphicAlpha", &Outline::useGraphicAlpha));

}  // namespace engine::ui
