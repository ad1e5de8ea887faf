// The game's seeded random source and the separate stream the picture draws from.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<float> GameDraws(int count) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random::Value());
  return draws;
}

// Skipping the picture's work while nothing draws must not move the game's
// dice: however many effect draws come between, the game draws the same.
TEST(Random, EffectDrawsLeaveTheGameDrawsOfASeedAsTheyWere) {
  Random::Seed(5);
  const std::vector<float> alone = GameDraws(8);
  for (int effects : {1, 3, 40}) {
    Random::Seed(5);
    std::vector<float> mixed;
    for (int i = 0; i < 8; ++i) {
      for (int k = 0; k < effects; ++k) Random::EffectValue();
      mixed.push_back(Random::Value());
    }
    EXPECT_EQ(mixed, alone) << effects << " effect draws between";
  }
}

TEST(Random, TheEffectStreamRepeatsWithTheSeedAndStaysInItsRange) {
  std::vector<float> runs[2];
  for (auto& run : runs) {
    Random::Seed(9);
    for (int i = 0; i < 16; ++i) run.push_back(Random::EffectRange(-2.0f, 3.0f));
  }
  EXPECT_EQ(runs[0], runs[1]);
  for (float v : runs[0]) EXPECT_TRUE(v >= -2.0f && v <= 3.0f) << v;
  Random::Seed(9);
  EXPECT_NE(GameDraws(4), std::vector<float>(runs[0].begin(), runs[0].begin() + 4));
}

}  // namespace
}  // namespace engine
