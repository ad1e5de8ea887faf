// The one random source of the game, seeded once (--seed) so that a run can
// be replayed.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed);
  static int Range(int min, int maxExclusive);       // min when the range is empty
  static float Range(float min, float maxInclusive);
  static float Value();                              // [0, 1]
  static std::mt19937& Engine();
};

}  // namespace engine
