// The level generator's play-through mirrors the controller's rules from
// tools/levels/rules.json; this keeps that table equal to the game's header.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/gameplay/PlayerMgr.h"
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

TEST(RunRules, TheLevelGeneratorsTableIsTheControllersConstants) {
  std::ifstream in(::test::RepoRoot() / "tools/levels/rules.json");
  ASSERT_TRUE(in);
  const nlohmann::json rules = nlohmann::json::parse(in);
  const PlayerMgr::Tuning tuning;
  const struct {
    const char* name;
    float game;
  } cases[] = {
      {"WALK_SPEED", PlayerMgr::WALK_SPEED},
      {"SMOOTH_TIME", PlayerMgr::SMOOTH_TIME},
      {"LANE_LIMIT", PlayerMgr::LANE_LIMIT},
      {"GATE_BALANCE", PlayerMgr::GATE_BALANCE},
      {"MAX_BALANCEVALUE", PlayerMgr::MAX_BALANCEVALUE},
      {"BALANCE_STEP", tuning.changeValue},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(rules.at(c.name).get<float>(), c.game) << c.name;
  EXPECT_EQ(tuning.walkSpeed, PlayerMgr::WALK_SPEED);
  // A head or weapon step is partChangeValue, a wing step WINGS_CHANGE_VALUE.
  EXPECT_EQ(rules.at("PART_STEPS").at("head").get<int>(), std::lround(1 / tuning.partChangeValue));
  EXPECT_EQ(rules.at("PART_STEPS").at("weapon").get<int>(), std::lround(1 / tuning.partChangeValue));
  EXPECT_EQ(rules.at("PART_STEPS").at("wings").get<int>(), std::lround(1 / PlayerMgr::WINGS_CHANGE_VALUE));
}

}  // namespace
}  // namespace game
