// The end-of-frame hook the ad presenters and the simulated network share: it
// calls into its owner every frame and goes away by itself once the owner is gone.
#pragma once
#include <memory>
#include <utility>

#include "engine/time/FrameLoop.h"

namespace engine::sdk {

// Calls each(owner) at the end of every frame while owner lives. The owner does not
// remove the hook when it dies, since the frame loop may already be gone at the end
// of the process; the hook removes itself on the first frame after.
template <class Owner, class Each>
void AddEndOfFrameHook(const std::shared_ptr<Owner>& owner, Each each) {
  auto hookId = std::make_shared<int>(0);
  std::weak_ptr<Owner> weak = owner;
  *hookId = FrameLoop::Get().AddHook(FrameLoop::Phase::EndOfFrame, [weak, hookId, each = std::move(each)] {
    if (auto alive = weak.lock()) {
      each(*alive);
      return;
    }
    FrameLoop::Get().RemoveHook(*hookId);
  });
}

}  // namespace engine::sdk
