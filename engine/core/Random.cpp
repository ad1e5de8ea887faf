#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(20261223u);
  return engine;
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  return min + (maxInclusive - min) * Value();
}

float Random::Value() {
  // 24 bits give every float step of [0, 1], both ends included.
  uint32_t bits = Engine()() >> 8;
  return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

}  // namespace engine
