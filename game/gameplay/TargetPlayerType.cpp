/*
 * Turns a type into its name; values other than Angel and Demon give "Human".
 */
#include "game/gameplay/TargetPlayerType.h"

namespace game {

const char* TargetPlayerTypeName(TargetPlayerType type) {
  switch (type) {
    case TargetPlayerType::Angel: return "Angel";
    case TargetPlayerType::Demon: return "Demon";
    default: return "Human";
  }
}

}  // namespace game
