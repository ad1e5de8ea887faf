/*
 * Registers TextMesh3D with its template fields; anchor and alignment are both TextAnchor, so
 * "UpperLeft" and 0 mean the same.
 */
#include "engine/ui/TextMesh3D.h"

namespace engine::ui {

REGISTER_COMPONENT(TextMesh3D, Field("text", &TextMesh3D::text), Field("color", &TextMesh3D::color),
                   Field("fontSize", &TextMesh3D::fontSize), Field("characterSize", &TextMesh3D::characterSize),
                   Field("anchor", &TextMesh3D::anchor), Field("alignment", &TextMesh3D::alignment));

}  // namespace engine::ui
