/*
 * Registers WindowInfo as a component and binds its nine settings to their field names.
 */
#include "game/ui/WindowInfo.h"

namespace game {

// The names are plain strings that the compiler does not check against the members, so renaming a
// member leaves its field name unchanged.
REGISTER_COMPONENT(WindowInfo, engine::Field("windowType", &WindowInfo::windowType),
                   engine::Field("animType", &WindowInfo::animType),
                   engine::Field("closeAnimType", &WindowInfo::closeAnimType),
                   engine::Field("animTime", &WindowInfo::animTime),
                   engine::Field("closeOnEmpty", &WindowInfo::closeOnEmpty), engine::Field("mask", &WindowInfo::mask),
                   engine::Field("defaultPos", &WindowInfo::defaultPos), engine::Field("openPos", &WindowInfo::openPos),
                   engine::Field("group", &WindowInfo::group));

}  // namespace game
