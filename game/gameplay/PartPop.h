// The pop a grown part makes when its size changes: past the new size (half
// again when growing, to seven tenths when shrinking), then back to it.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

struct PartPop {
  static constexpr float GROW_OVERSHOOT = 1.5f;
  static constexpr float SHRINK_OVERSHOOT = 0.7f;

  // How far past the new value the pop goes, from the value shown before.
  static float Overshoot(float previous, float value) { return previous > value ? SHRINK_OVERSHOOT : GROW_OVERSHOOT; }
  // The uniform scale to overshoot x size over `seconds`, then to size over `seconds`.
  static void Play(engine::Transform* tr, float size, float overshoot, float seconds);
};

}  // namespace game
