#include "game/gameplay/ScaleChase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

namespace game {

// Tweens on one transform write in the order they were sent. Once the newest
// has started (read its start, in the tween pass of the frame it was sent
// in), it eases from that start to its end without passing it, and writes
// after every older one. Hence:
// - the older tweens only write what it overwrites: they are stopped;
// - with no tween running, a scale already at the end stays there, and a new
//   tween would run from that end to itself: none is sent, unless a landing
//   may come, which that tween would write over.
// A tween sent in this frame has not started, and still reads its start
// after the older ones have written, so those live on another frame. A
// zero-length tween writes once, when sent, and never in a tween pass, so it
// decides no frame that running tweens write: it never becomes the newest.
void ScaleChase::Send(engine::Transform* transform, engine::Vec3 to, float seconds) {
  if (!transform) return;
  std::erase_if(older_, [](const engine::Tween& t) { return !t.IsActive(); });
  if (!(seconds > 0)) {
    if (last_) older_.push_back(last_);
    last_ = {};
    engine::TweenTo::Scale(transform, to, 0);
    return;
  }
  if (skipIdle_ && !Running() && transform->LocalScale() == to) return;
  const long frame = engine::Time::FrameCount();
  if (last_ && lastFrame_ < frame) {
    for (const engine::Tween& t : older_) t.Kill();
    older_.clear();
  }
  // The newest still running, of the same length: sent on to the new end, it
  // does what a fresh tween would, and the stretch it ran ends before the
  // new one would (sends every frame make no tween each).
  if (!(seconds == lastSeconds_ && engine::Tweens::Retarget(last_, to))) {
    if (last_) older_.push_back(last_);
    last_ = engine::TweenTo::Scale(transform, to, seconds);
    lastSeconds_ = seconds;
  }
  lastFrame_ = frame;
}

bool ScaleChase::Running() const {
  return last_.IsActive() || std::any_of(older_.begin(), older_.end(), [](const engine::Tween& t) { return t.IsActive(); });
}

}  // namespace game
