// The one runner of resumable routines that must outlive whoever started them
// (a closing window, a deactivated effect): it lives on the persistent start-up object.
#pragma once
#include <string>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/frame/SingletonMonoBehavior.h"

namespace game {

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  COMPONENT_TYPE();

  // Starts routine on the instance (up to its first wait) and returns its handle.
  static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
  static void StopCoroutineEx(engine::RoutineHandle handle);
  static void StopCoroutineEx(std::string_view name);
};

}  // namespace game
