#include "app/TrackSight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Pool.h"

namespace app {
namespace {

constexpr float LOOK_AHEAD = 9;        // units of track the bot weighs, about three seconds of walk
constexpr float PLAYER_HALF_WIDTH = 0.35f;
constexpr float OBSTACLE_CLEARANCE = 0.4f;  // kept on top: a swerve past one is not worth the risk
// The controller's walk and the smoothing that takes it across to a new lane.
constexpr float WALK_SPEED = game::PlayerMgr::WALK_SPEED;
constexpr float SMOOTH_TIME = game::PlayerMgr::SMOOTH_TIME;
constexpr float MOVE_COST = 0.1f;      // per unit steered: rather stay than wander for nothing
constexpr float LANES[] = {-2.5f, -2, -1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f, 2, 2.5f};

// What meeting one object is worth, before its distance discounts it.
struct Worth {
  TrackSight::Kind kind;
  float wanted;  // of the plan's side (or of no side: obstacles, coins, keys)
  float other;   // of the other side
};
constexpr Worth WORTHS[] = {
    // A pool turns the balance by a whole point per second, a pick-up by a
    // tenth: a unit of pool walked is worth three pick-ups and a bit.
    // The wrong gate fails the level whatever follows.
    {TrackSight::Kind::Gate, 200, -200}, {TrackSight::Kind::Item, 3, -3}, {TrackSight::Kind::Pool, 10, -10},
    // An obstacle undoes the whole transformation: worse than any pool.
    {TrackSight::Kind::Obstacle, -80, -80}, {TrackSight::Kind::Coin, 0.3f, 0.3f}, {TrackSight::Kind::Key, 1.5f, 1.5f},
};

float WorthOf(const TrackSight::Sighting& s, const LevelPlan& plan, bool gatePassed) {
  if (s.kind == TrackSight::Kind::Gate && gatePassed) return 0;
  if (s.kind == TrackSight::Kind::Pool && s.neutral) return 0;
  const TrackSide wantedSide = s.kind == TrackSight::Kind::Gate ? plan.gate : plan.collect;
  const bool isWanted = s.angel == (wantedSide == TrackSide::Angel);
  for (const Worth& w : WORTHS)
    if (w.kind == s.kind) return isWanted ? w.wanted : w.other;
  return 0;
}

// Half the collider's extent across (axis 0) or along (axis 2) the track.
float HalfExtentOf(engine::GameObject* object, int axis, float fallback) {
  auto* box = object->GetComponent<engine::BoxCollider>();
  if (!box) return fallback;
  return 0.5f * std::fabs(box->Size()[axis] * object->GetTransform()->LossyScale()[axis]);
}

// How much of the way from its lane to a new one the character has covered
// after walking dz: the controller's critically damped follow.
float ShareAcross(float dz) {
  const float wt = (2.0f / SMOOTH_TIME) * dz / WALK_SPEED;
  return 1 - (1 + wt) * std::exp(-wt);
}

// Whether the character, heading from lane x to lane c, touches the object
// anywhere between its near and far end: a swerve can clip what neither lane holds.
bool Crosses(const TrackSight::Sighting& s, float x, float c, float nearEnd, float farEnd) {
  const float clearance = s.kind == TrackSight::Kind::Obstacle ? OBSTACLE_CLEARANCE : 0;
  const float contact = s.halfWidth + PLAYER_HALF_WIDTH;
  for (float dz : {nearEnd, 0.5f * (nearEnd + farEnd), farEnd, farEnd + clearance}) {
    const float gap = std::fabs(s.x - (x + (c - x) * ShareAcross(dz)));
    if (dz <= farEnd && gap < contact) return true;
    // Closing in on an obstacle counts before the contact itself.
    if (gap < contact + clearance && gap < std::fabs(s.x - x)) return true;
  }
  return false;
}

// The units of a pool walked on the way from lane x to lane c, discounted with
// distance like everything else. The pool is felt by a ray straight down from
// the character, so its own width is all that counts.
float UnitsInPool(const TrackSight::Sighting& s, float x, float c, float nearEnd, float farEnd) {
  constexpr float STEP = 0.5f;
  float units = 0;
  for (float dz = nearEnd + 0.5f * STEP; dz < farEnd && dz < LOOK_AHEAD; dz += STEP) {
    const float at = x + (c - x) * ShareAcross(dz);
    if (std::fabs(s.x - at) < s.halfWidth) units += STEP / (1 + 0.3f * dz);
  }
  return units;
}

// The side an object shows now, read from the component that holds it.
bool ReadSide(const engine::Component* c, TrackSight::Sighting& s) {
  if (auto* item = dynamic_cast<const game::Item*>(c)) {
    s.angel = item->type == game::ItemType::Angel;
    return !item->isComplete;
  }
  if (auto* pool = dynamic_cast<const game::Pool*>(c)) {
    s.angel = pool->Type == game::TargetPlayerType::Angel;
    s.neutral = pool->Type == game::TargetPlayerType::Human;
    return true;
  }
  if (auto* door = dynamic_cast<const game::Door*>(c)) {
    s.angel = door->DoorType == game::TargetPlayerType::Angel;
    return true;
  }
  if (auto* coin = dynamic_cast<const game::Coin*>(c)) {
    s.angel = coin->CoinType == game::CoinType::Angel;
    return !coin->isComplete;
  }
  if (auto* key = dynamic_cast<const game::Key*>(c)) return !key->isComplete;
  return true;  // obstacles stay
}

}  // namespace

void TrackSight::Look(engine::GameObject* level) {
  watched_.clear();
  if (!level) return;
  auto watch = [this](Kind kind, engine::Component* c, float fallbackHalfWidth) {
    engine::GameObject* object = c->GetGameObject();
    watched_.push_back({kind, engine::Ref<engine::Component>(c), HalfExtentOf(object, 0, fallbackHalfWidth),
                        HalfExtentOf(object, 2, 0.5f)});
  };
  for (auto* c : level->GetComponentsInChildren<game::Door>(true)) watch(Kind::Gate, c, 1.5f);
  for (auto* c : level->GetComponentsInChildren<game::Item>(true)) watch(Kind::Item, c, 0.5f);
  for (auto* c : level->GetComponentsInChildren<game::Pool>(true)) watch(Kind::Pool, c, 1.0f);
  for (auto* c : level->GetComponentsInChildren<game::Obstacle>(true)) watch(Kind::Obstacle, c, 0.6f);
  for (auto* c : level->GetComponentsInChildren<game::Coin>(true)) watch(Kind::Coin, c, 0.4f);
  for (auto* c : level->GetComponentsInChildren<game::Key>(true)) watch(Kind::Key, c, 0.4f);
}

std::vector<TrackSight::Sighting> TrackSight::Ahead(float playerZ) const {
  std::vector<Sighting> ahead;
  for (const Watched& w : watched_) {
    engine::Component* c = w.component.Get();
    if (!c || !c->GetGameObject()->ActiveInHierarchy()) continue;
    const engine::Vec3 p = c->GetTransform()->Position();
    if (p.z + w.halfLength <= playerZ) continue;
    Sighting s{w.kind};
    s.x = p.x;
    s.z = p.z;
    s.halfWidth = w.halfWidth;
    s.halfLength = w.halfLength;
    if (ReadSide(c, s)) ahead.push_back(s);
  }
  return ahead;
}

float TrackSight::BestLane(const std::vector<Sighting>& ahead, float x, float z, const LevelPlan& plan,
                           bool gatePassed) {
  // The lane held now comes first, so a tie keeps it.
  std::vector<float> candidates{std::clamp(x, -2.5f, 2.5f)};
  candidates.insert(candidates.end(), std::begin(LANES), std::end(LANES));
  for (const Sighting& s : ahead)
    if (s.z - s.halfLength - z <= LOOK_AHEAD && std::fabs(s.x) <= 2.5f) candidates.push_back(s.x);
  // Only what is underfoot or within sight counts; the rest of the track is
  // left out once rather than for every candidate.
  std::vector<const Sighting*> inSight;
  for (const Sighting& s : ahead)
    if (s.z + s.halfLength - z > 0 && s.z - s.halfLength - z <= LOOK_AHEAD) inSight.push_back(&s);
  float best = x;
  float bestScore = -1e9f;
  for (float c : candidates) {
    float score = -MOVE_COST * std::fabs(c - x);
    for (const Sighting* seen : inSight) {
      const Sighting& s = *seen;
      const float nearEnd = s.z - s.halfLength - z;  // negative: already underfoot (a pool)
      const float farEnd = s.z + s.halfLength - z;
      if (s.kind == Kind::Pool) {
        score += WorthOf(s, plan, gatePassed) * UnitsInPool(s, x, c, std::max(nearEnd, 0.0f), farEnd);
        continue;
      }
      if (!Crosses(s, x, c, std::max(nearEnd, 0.0f), farEnd)) continue;
      score += WorthOf(s, plan, gatePassed) / (1 + 0.3f * std::max(nearEnd, 0.0f));
    }
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best = c;
    }
  }
  return std::clamp(best, -2.5f, 2.5f);
}

}  // namespace app
