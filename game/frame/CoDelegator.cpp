/*
 * Forwards static calls to the singleton's own StartCoroutine and StopCoroutine, so routines
 * belong to that component and a handle or name is resolved there.
 */
#include "game/frame/CoDelegator.h"

#include "engine/template/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(CoDelegator);

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name) {
  return Instance()->StartCoroutine(std::move(routine), std::move(name));
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) { Instance()->StopCoroutine(handle); }

void CoDelegator::StopCoroutineEx(std::string_view name) { Instance()->StopCoroutine(name); }

}  // namespace game
