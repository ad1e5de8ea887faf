// Which screen edge each side takes in every window: angel left, demon right.
// One table, "ui/SideLayout", read here by the battle screen and the shop and by
// the window generators in tools/ui, so the interface keeps one meaning for left and right.
#pragma once
#include <string_view>

namespace game {

class SideLayout {
 public:
  static constexpr std::string_view PATH = "ui/SideLayout";

  // -1 when the angel side takes the left edge, +1 when it takes the right; the
  // demon side takes the other. A missing or unreadable table logs a warning and
  // gives the art direction's layout (angel left).
  static int AngelX();
  static int DemonX() { return -AngelX(); }
  static int X(bool isAngel) { return isAngel ? AngelX() : DemonX(); }
};

}  // namespace game
