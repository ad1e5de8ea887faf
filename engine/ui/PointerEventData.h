// What a pointer event tells its listeners: where the pointer is, how far it
// moved since the previous event, where it was pressed. Screen pixels, bottom-left origin.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0, 0};       // now
  Vec2 delta{0, 0};          // since the previous event of this pointer
  Vec2 pressPosition{0, 0};  // where the press began
  bool dragging = false;     // moved past the drag threshold since the press
  Ref<GameObject> pointerPress;  // the element that took the press
  Ref<GameObject> pointerDrag;   // the element that takes the drags
  Ref<GameObject> hit;           // the top-most element under the pointer
};

}  // namespace engine::ui
