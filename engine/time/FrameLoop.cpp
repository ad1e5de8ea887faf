#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

FrameLoop& FrameLoop::Get() {
  static FrameLoop loop;
  return loop;
}

int FrameLoop::AddHook(Phase phase, Hook hook) {
  hooks_.push_back({nextId_, phase, std::make_shared<Hook>(std::move(hook))});
  return nextId_++;
}

void FrameLoop::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Entry& e) { return e.id == id; });
}

bool FrameLoop::HasHook(int id) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [id](const Entry& e) { return e.id == id; });
}

namespace {

// The scene when none has installed itself: nothing to walk.
class NoStages final : public FrameStages {
 public:
  void RunStarts() override {}
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
  void FlushDestroyed() override {}
  void EnterComponentCode() override {}
  void LeaveComponentCode() override {}
};

NoStages noStages;

// Holds the stages' component-code scope for one block.
class ComponentCodeScope {
 public:
  explicit ComponentCodeScope(FrameStages& stages) : stages_(stages) { stages_.EnterComponentCode(); }
  ~ComponentCodeScope() { stages_.LeaveComponentCode(); }
  ComponentCodeScope(const ComponentCodeScope&) = delete;
  ComponentCodeScope& operator=(const ComponentCodeScope&) = delete;

 private:
  FrameStages& stages_;
};

}  // namespace

void FrameLoop::SetStages(FrameStages* stages) { stages_ = stages; }

// Asked at each stage: hook or routine code may make the scene mid-frame.
FrameStages& FrameLoop::Stages() { return stages_ ? *stages_ : noStages; }

void FrameLoop::Run(Phase phase) {
  // Hooks run game code (trigger callbacks, tween completions, taps): a scene
  // switch asked for there waits until they are done.
  ComponentCodeScope scope(Stages());
  // The phase's hooks as they stand now: a hook may add or remove hooks, and a
  // hook added runs from the next pass, one removed still runs in this one. A
  // hook may also run a frame of its own, whose hooks go after these.
  const size_t first = running_.size();
  for (const Entry& e : hooks_)
    if (e.phase == phase) running_.push_back(e.hook);
  for (size_t i = first; i < running_.size(); ++i) {
    std::shared_ptr<Hook> hook = running_[i];  // the list may grow while it runs
    (*hook)();
  }
  running_.resize(first);
}

void FrameLoop::RunRoutines() {
  ComponentCodeScope scope(Stages());  // routines are component code too
  Routines::Tick();
}

void FrameLoop::Reset() {
  accumulator_ = 0;
  fixedStepsLastFrame_ = 0;
}

void FrameLoop::Tick(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  Stages().RunStarts();

  accumulator_ += static_cast<double>(unscaledDelta) * Time::TimeScale();
  int steps = 0;
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-6 && steps < kMaxFixedSteps) {
    accumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    Time::BeginFixedStep();
    Stages().FixedUpdate();
    Run(Phase::PhysicsStep);
    Time::EndFixedStep();
  }
  // A long stall drops the steps it could not make up instead of spiralling.
  if (steps == kMaxFixedSteps) accumulator_ = std::min(accumulator_, static_cast<double>(Time::kFixedDeltaTime));
  fixedStepsLastFrame_ = steps;

  Stages().Update();
  RunRoutines();
  Run(Phase::Tweens);
  Stages().LateUpdate();
  Run(Phase::Render);
  Stages().FlushDestroyed();
  Run(Phase::EndOfFrame);
}

}  // namespace engine
