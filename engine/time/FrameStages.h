// The scene as the frame loop sees it: the passes a frame makes over it and
// the scope around the component code the loop runs itself.
#pragma once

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

}  // namespace engine
