/*
 * Registers Text with its template fields; alignment has the JSON conversion from UiTypes.h, by
 * name or index.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

REGISTER_COMPONENT(Text, Field("text", &Text::text), Field("fontSize", &Text::fontSize),
                   Field("color", &Text::color), Field("alignment", &Text::alignment),
                   Field("raycastTarget", &Text::raycastTarget), Field("font", &Text::font));

}  // namespace engine::ui
