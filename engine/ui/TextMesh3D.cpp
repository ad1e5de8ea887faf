/*
 * Keeps a label in the list of drawn 3D texts while it is enabled; the destructor leaves too, even
 * with the slot still at -1, so Leave must accept a label that never joined.
 */
#include "engine/ui/TextMesh3D.h"

#include "engine/core/DrawnList.h"

namespace engine::ui {

REGISTER_COMPONENT(TextMesh3D, Field("text", &TextMesh3D::text), Field("color", &TextMesh3D::color),
                   Field("fontSize", &TextMesh3D::fontSize), Field("characterSize", &TextMesh3D::characterSize),
                   Field("anchor", &TextMesh3D::anchor), Field("alignment", &TextMesh3D::alignment));

TextMesh3D::~TextMesh3D() { DrawnList<TextMesh3D>::Leave(drawnSlot_); }

void TextMesh3D::OnEnable() { DrawnList<TextMesh3D>::Join(this, drawnSlot_); }

void TextMesh3D::OnDisable() { DrawnList<TextMesh3D>::Leave(drawnSlot_); }

}  // namespace engine::ui
