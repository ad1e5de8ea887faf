/*
 * Turns policy names into values and back through one table, and turns a policy plus a random
 * number into the plan for a level. PlanLevel keeps no state, so equal arguments give equal plans.
 */
#include "app/AutoplayPolicy.h"

namespace app {
namespace {

struct PolicyName {
  AutoplayPolicy policy;
  std::string_view name;
};
constexpr PolicyName POLICY_NAMES[] = {
    {AutoplayPolicy::Angel, "angel"},       {AutoplayPolicy::Demon, "demon"}, {AutoplayPolicy::Careless, "careless"},
    {AutoplayPolicy::Wrong, "wrong"},       {AutoplayPolicy::Random, "random"},
};
// What Random picks from, one each in turn of the draw.
constexpr AutoplayPolicy RANDOM_CHOICES[] = {AutoplayPolicy::Angel, AutoplayPolicy::Demon, AutoplayPolicy::Careless,
                                             AutoplayPolicy::Wrong};

TrackSide Other(TrackSide side) { return side == TrackSide::Angel ? TrackSide::Demon : TrackSide::Angel; }

}  // namespace

std::optional<AutoplayPolicy> ParseAutoplayPolicy(std::string_view name) {
  for (const PolicyName& entry : POLICY_NAMES)
    if (entry.name == name) return entry.policy;
  return std::nullopt;
}

std::string_view AutoplayPolicyName(AutoplayPolicy policy) {
  for (const PolicyName& entry : POLICY_NAMES)
    if (entry.policy == policy) return entry.name;
  return "?";
}

std::string_view TrackSideName(TrackSide side) { return side == TrackSide::Angel ? "angel" : "demon"; }

LevelPlan PlanLevel(AutoplayPolicy policy, uint32_t draw) {
  // The remainder picks the policy and bit 8 the side. A draw of 259 gives 259 % 4 = 3, Wrong, and
  // 259 >> 8 = 1, Demon: through the demon gate, then after angel pick-ups.
  if (policy == AutoplayPolicy::Random) policy = RANDOM_CHOICES[draw % std::size(RANDOM_CHOICES)];
  // The side of a careless or wrong level comes from another part of the draw.
  const TrackSide drawnSide = ((draw >> 8) & 1) ? TrackSide::Demon : TrackSide::Angel;
  switch (policy) {
    case AutoplayPolicy::Demon: return {policy, TrackSide::Demon, TrackSide::Demon};
    case AutoplayPolicy::Careless: return {policy, drawnSide, drawnSide};
    case AutoplayPolicy::Wrong: return {policy, drawnSide, Other(drawnSide)};
    // Angel lands here; Random was replaced above, so it never ends up in a plan.
    default: return {AutoplayPolicy::Angel, TrackSide::Angel, TrackSide::Angel};
  }
}

}  // namespace app
