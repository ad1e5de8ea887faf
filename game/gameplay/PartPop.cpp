#include "game/gameplay/PartPop.h"

#include "engine/tween/TweenTo.h"

namespace game {

void PartPop::Play(engine::Transform* tr, float size, float overshoot, float seconds) {
  engine::TweenTo::Scale(tr, overshoot * size, seconds).OnComplete([tr, size, seconds] {
    engine::TweenTo::Scale(tr, size, seconds);
  });
}

}  // namespace game
