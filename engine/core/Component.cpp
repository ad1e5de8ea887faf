/*
 * Passes a component's requests on to the world and to the routines, which do the work. SetEnabled
 * records the wish in enabled_ and calls Enliven or Retire only when the live state has to follow,
 * while the default step hooks take the component off the pass that called them.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/time/Routine.h"

namespace engine {

Component::~Component() { Routines::StopAll(this); }

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }

const std::string& Component::Name() const {
  // Static, so the returned reference stays valid when there is no owner.
  static const std::string kNone;
  return owner_ ? owner_->Name() : kNone;
}

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().NoteSceneChange(owner_);
  // One not awoken yet waits for its Awake; one whose OnDestroy has run stays asleep.
  if (!owner_ || !owner_->ActiveInHierarchy() || destroying_ || !awoken_) return;
  // Testing live_ avoids enlivening or retiring the component twice in a row.
  if (enabled && !live_)
    World::Get().Enliven(this);
  else if (!enabled && live_)
    World::Get().Retire(this);
}

void Component::FixedUpdate() { World::Get().DropFromPass(this, World::StepPass::Fixed); }
void Component::Update() { World::Get().DropFromPass(this, World::StepPass::Frame); }
void Component::LateUpdate() { World::Get().DropFromPass(this, World::StepPass::Late); }
void Component::Rest() { World::Get().Rest(this); }
void Component::Wake() { World::Get().Wake(this); }

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  return Routines::Start(this, std::move(routine), std::move(name));
}
void Component::StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopCoroutine(std::string_view name) { Routines::Stop(this, name); }
void Component::StopAllCoroutines() { Routines::StopAll(this); }

}  // namespace engine
