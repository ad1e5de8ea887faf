// Pointer listeners on any element: press, release, click and drag events
// with their screen positions. The steering area of the battle screen is one.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
inline constexpr int EVENT_TRIGGER_TYPE_COUNT = 6;

// An element with a trigger takes the press and the drags that start on it or
// on an element below it that has no handler of its own, whatever listeners it holds.
class EventTrigger : public Component {
 public:
  COMPONENT_TYPE();
  using PointerEvent = UiEvent<const PointerEventData&>;

  PointerEvent& Event(EventTriggerType type) { return events_[static_cast<int>(type)]; }

  int AddListener(EventTriggerType type, PointerEvent::Listener fn) { return Event(type).AddListener(std::move(fn)); }
  int AddListener(EventTriggerType type, const void* receiver, std::string_view method, PointerEvent::Listener fn) {
    return Event(type).AddListener(receiver, method, std::move(fn));
  }
  bool RemoveListener(EventTriggerType type, int id) { return Event(type).RemoveListener(id); }
  int RemoveListener(EventTriggerType type, const void* receiver, std::string_view method) {
    return Event(type).RemoveListener(receiver, method);
  }
  void RemoveAllListeners();

  // Called by the event system.
  void Fire(EventTriggerType type, const PointerEventData& data);

 private:
  std::array<PointerEvent, EVENT_TRIGGER_TYPE_COUNT> events_;
};

}  // namespace engine::ui
