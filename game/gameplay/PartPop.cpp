#include "game/gameplay/PartPop.h"

#include <cmath>

#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
bool IsPositiveZero(float v) { return v == 0 && !std::signbit(v); }
}  // namespace

void PartPop::Play(engine::Transform* tr, float size, float overshoot, float seconds) {
  // A part at nothing that nothing moves, popping to nothing (the hidden
  // side's part, every step of a climb), would only be written nothing over
  // and over: it is left as it is.
  if (tr && IsPositiveZero(size) && IsPositiveZero(overshoot * size) && !engine::Tweens::IsTweening(tr)) {
    const engine::Vec3& s = tr->LocalScale();
    if (IsPositiveZero(s.x) && IsPositiveZero(s.y) && IsPositiveZero(s.z)) return;
  }
  engine::TweenTo::Scale(tr, overshoot * size, seconds).OnComplete([tr, size, seconds] {
    engine::TweenTo::Scale(tr, size, seconds);
  });
}

}  // namespace game
