#include "game/ui/screens/MainWindow.h"

namespace game {

REGISTER_COMPONENT(MainWindow);

}  // namespace game
