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

  // A second stream, seeded with the first, for draws that only change the
  // picture (particles): work skipped while nothing draws the scene then
  // leaves the game's own draws, and so a seeded run, as they were.
  static float EffectRange(float min, float maxInclusive);
  static float EffectValue();  // [0, 1]
  static std::mt19937& Effects();
};

}  // namespace engine
