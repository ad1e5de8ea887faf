// A local scale sent towards an end that moves, with a fresh tween of the
// same length at every send: the steps of the end stairs while they grow,
// the wing pieces while a climb shrinks them. A send every frame would pile
// up a tween's length worth of tweens on one transform, each written every
// frame; the chase keeps only those that still decide what a frame shows,
// and every frame shows what the whole pile would have shown.
//
// It assumes the transform's scale is tweened through this chase only. Other
// writes are fine when they also stop its tweens (Tweens::Kill), as a reset does.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class ScaleChase {
 public:
  // Whether sends of length 0 may come. Without them a send that would run
  // from the end to itself is left out; with them it is not, as its tween
  // would still write over a landing. A chase made for no landings gets none.
  enum class Landings { Never, Some };
  explicit ScaleChase(Landings landings = Landings::Never) : skipIdle_(landings == Landings::Never) {}

  // As TweenTo::Scale(transform, to, seconds) with the default ease; a
  // length of 0 lands at once.
  void Send(engine::Transform* transform, engine::Vec3 to, float seconds);

 private:
  bool Running() const;

  bool skipIdle_;
  engine::Tween last_;                // the newest tween of some length
  float lastSeconds_ = 0;             // its length
  long lastFrame_ = -1;               // the frame it was last sent in (or sent on)
  std::vector<engine::Tween> older_;  // sent before it, perhaps still running
};

}  // namespace game
