/*
 * Registers the marker component so that templates can carry it.
 */
#include "game/frame/PEDestoryTimed.h"

namespace game {

REGISTER_COMPONENT(PEDestoryTimed);

}  // namespace game
