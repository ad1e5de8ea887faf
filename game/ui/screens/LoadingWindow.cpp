#include "game/ui/screens/LoadingWindow.h"

namespace game {

REGISTER_COMPONENT(LoadingWindow);

}  // namespace game
