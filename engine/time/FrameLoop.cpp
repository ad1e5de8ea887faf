#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

FrameLoop& FrameLoop::Get() {
  static FrameLoop loop;
  return loop;
}

int FrameLoop::AddHook(Phase phase, Hook hook) {
  hooks_.push_back({nextId_, phase, std::move(hook)});
  return nextId_++;
}

void FrameLoop::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Entry& e) { return e.id == id; });
}

bool FrameLoop::HasHook(int id) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [id](const Entry& e) { return e.id == id; });
}

void FrameLoop::Run(Phase phase) {
  // Hooks run game code (trigger callbacks, tween completions, taps): a scene
  // switch asked for there waits until they are done.
  World::PassScope scope;
  // Copy: a hook may add or remove hooks.
  auto hooks = hooks_;
  for (auto& e : hooks)
    if (e.phase == phase) e.hook();
}

void FrameLoop::Reset() {
  accumulator_ = 0;
  fixedStepsLastFrame_ = 0;
}

void FrameLoop::Tick(float unscaledDelta) {
  World& world = World::Get();
  Time::BeginFrame(unscaledDelta);
  world.RunStarts();

  accumulator_ += static_cast<double>(unscaledDelta) * Time::TimeScale();
  int steps = 0;
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-6 && steps < kMaxFixedSteps) {
    accumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    Time::BeginFixedStep();
    world.FixedUpdate();
    Run(Phase::PhysicsStep);
    Time::EndFixedStep();
  }
  // A long stall drops the steps it could not make up instead of spiralling.
  if (steps == kMaxFixedSteps) accumulator_ = std::min(accumulator_, static_cast<double>(Time::kFixedDeltaTime));
  fixedStepsLastFrame_ = steps;

  world.Update();
  {
    World::PassScope scope;  // routines are component code too
    Routines::Tick();
  }
  Run(Phase::Tweens);
  world.LateUpdate();
  Run(Phase::Render);
  world.FlushDestroyed();
  Run(Phase::EndOfFrame);
}

}  // namespace engine
