// One frame of the game, in this order: pending Start calls; fixed steps
// (0.02 s each from an accumulator, at most kMaxFixedSteps per frame), each
// being FixedUpdate, then the physics step with its trigger callbacks; then
// Update; routines; tweens; LateUpdate; rendering; end-of-frame destruction.
#pragma once
#include <functional>
#include <vector>

namespace engine {

// What a frame walks: the scene's objects. The scene installs itself when it
// is first made, so the loop knows nothing of objects or components; before
// that a frame runs only the hooks and the routines.
class FrameStages {
 public:
  virtual ~FrameStages() = default;
  virtual void RunStarts() = 0;
  virtual void FixedUpdate() = 0;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
  virtual void FlushDestroyed() = 0;
  // Around hooks and routines, which run component code: work they ask for
  // that must not free a caller under itself waits for the matching leave.
  virtual void EnterComponentCode() = 0;
  virtual void LeaveComponentCode() = 0;
};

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
    Hook hook;
  };
  FrameStages* stages_ = nullptr;
  std::vector<Entry> hooks_;
  int nextId_ = 1;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
