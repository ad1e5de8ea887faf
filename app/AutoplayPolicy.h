// How the autoplay bot plays a level (--autoplay-policy): which gate it takes
// and which side's pick-ups it goes for afterwards.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

enum class AutoplayPolicy {
  Angel,     // the angel gate, then every angel pick-up
  Demon,     // the demon gate, then every demon pick-up
  Careless,  // a gate of either side, then drifting without aiming
  Wrong,     // one gate, then the other side's pick-ups: the level ends in tears
  Random,    // one of the four above per level, drawn from the seed
};

enum class TrackSide { Angel, Demon };

std::optional<AutoplayPolicy> ParseAutoplayPolicy(std::string_view name);  // the names below, exactly
std::string_view AutoplayPolicyName(AutoplayPolicy policy);                // "angel", "demon", ...
std::string_view TrackSideName(TrackSide side);                            // "angel", "demon"

// What one level is played with: Random is drawn per level into one of the others.
struct LevelPlan {
  AutoplayPolicy policy = AutoplayPolicy::Angel;  // never Random
  TrackSide gate = TrackSide::Angel;               // the gate to run through
  TrackSide collect = TrackSide::Angel;            // the pick-ups to go for (Careless: none aimed at)
};

// The plan for a level; draws come from a seeded generator of the caller's,
// so the same seed and level give the same plan.
LevelPlan PlanLevel(AutoplayPolicy policy, uint32_t draw);

}  // namespace app
