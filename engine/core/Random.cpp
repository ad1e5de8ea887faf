#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(20261223u);
  return engine;
}

namespace {

// Keeps the effects stream apart from the game's when both take one seed.
constexpr uint32_t EFFECTS_SALT = 0x9E3779B9u;

// 24 bits give every float step of [0, 1], both ends included.
float UnitOf(std::mt19937& engine) {
  uint32_t bits = engine() >> 8;
  return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

float RangeOf(std::mt19937& engine, float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  return min + (maxInclusive - min) * UnitOf(engine);
}

}  // namespace

std::mt19937& Random::Effects() {
  static std::mt19937 engine(20261223u ^ EFFECTS_SALT);
  return engine;
}

void Random::Seed(uint32_t seed) {
  Engine().seed(seed);
  Effects().seed(seed ^ EFFECTS_SALT);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float maxInclusive) { return RangeOf(Engine(), min, maxInclusive); }
float Random::Value() { return UnitOf(Engine()); }
float Random::EffectRange(float min, float maxInclusive) { return RangeOf(Effects(), min, maxInclusive); }
float Random::EffectValue() { return UnitOf(Effects()); }

}  // namespace engine
