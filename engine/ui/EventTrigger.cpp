/*
 * Events reach the listeners of their own type, and only while the trigger is active and enabled.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

REGISTER_COMPONENT(EventTrigger);

void EventTrigger::RemoveAllListeners() {
  for (auto& e : events_) e.RemoveAllListeners();
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  Event(type).Invoke(data);
}

}  // namespace engine::ui
