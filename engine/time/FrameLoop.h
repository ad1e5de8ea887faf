// One frame of the game, in this order: pending Start calls; fixed steps
// (0.02 s each from an accumulator, at most kMaxFixedSteps per frame), each
// being FixedUpdate, then the physics step with its trigger callbacks; then
// Update; routines; tweens; LateUpdate; rendering; end-of-frame destruction.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/FrameStages.h"

namespace engine {

class FrameLoop {
 public:
  enum class Phase { PhysicsStep, Tweens, Render, EndOfFrame };
  using Hook = std::function<void()>;
  static constexpr int kMaxFixedSteps = 8;

  static FrameLoop& Get();

  // Platform modules hook in here (physics, tweens, the renderer).
  int AddHook(Phase phase, Hook hook);
  void RemoveHook(int id);
  bool HasHook(int id) const;  // lets a module re-register after the hooks were reset

  void SetStages(FrameStages* stages);  // null: no scene to walk
  void Tick(float unscaledDelta);  // runs one frame
  void Reset();  // forgets leftover fixed-step time, for tests; the hooks stay
  int FixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  void Run(Phase phase);
  void RunRoutines();
  FrameStages& Stages();
  struct Entry {
    int id;
    Phase phase;
    std::shared_ptr<Hook> hook;  // shared, so a phase's walk holds it without copying the function
  };
  FrameStages* stages_ = nullptr;
  std::vector<Entry> hooks_;
  std::vector<std::shared_ptr<Hook>> running_;  // the hooks of the phases under way, innermost last
  int nextId_ = 1;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
