// The settings a window's template carries: its canvas, its open and close
// animations, the backdrop and close-on-tap flags, and its group.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "game/frame/GameState.h"  // STATE_SWITCH_GROUPS
#include "game/ui/WindowType.h"

namespace game {

class WindowInfo : public engine::Component {
 public:
  COMPONENT_TYPE();

  WindowType windowType = WindowType::Normal;
  OpenAnimType animType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;        // seconds, for either animation
  bool closeOnEmpty = false;    // an invisible button behind the content closes the window
  bool mask = false;            // a dark backdrop just behind the window
  engine::Vec3 defaultPos{0, 0, 0};  // local position when hidden (Position animation)
  engine::Vec3 openPos{0, 0, 0};     // local position when open
  // Opening a window of group g != 0 closes the other open windows of group g;
  // every game-state switch closes groups 0 to STATE_SWITCH_GROUPS - 1.
  int32_t group = 0;
};

}  // namespace game
