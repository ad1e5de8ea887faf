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
#include "game/gameplay/Pool.h"

namespace app {
namespace {

constexpr float LOOK_AHEAD = 9;        // units of track the bot weighs, about three seconds of walk
constexpr float NEAREST = 0.3f;        // closer than this it is met wherever the bot steers now
constexpr float PLAYER_HALF_WIDTH = 0.35f;
constexpr float SIDE_REACH = 2.0f;     // lateral units the character covers per unit walked forward
constexpr float MOVE_COST = 0.1f;      // per unit steered: rather stay than wander for nothing
constexpr float LANES[] = {-2.5f, -2, -1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f, 2, 2.5f};

// What meeting one object is worth, before its distance discounts it.
struct Worth {
  TrackSight::Kind kind;
  float wanted;  // of the plan's side (or of no side: obstacles, coins, keys)
  float other;   // of the other side
};
constexpr Worth WORTHS[] = {
    {TrackSight::Kind::Gate, 20, -20}, {TrackSight::Kind::Item, 3, -3}, {TrackSight::Kind::Pool, 4, -4},
    {TrackSight::Kind::Obstacle, -6, -6}, {TrackSight::Kind::Coin, 0.3f, 0.3f}, {TrackSight::Kind::Key, 1.5f, 1.5f},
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

float HalfWidthOf(engine::GameObject* object, float fallback) {
  auto* box = object->GetComponent<engine::BoxCollider>();
  if (!box) return fallback;
  return 0.5f * std::fabs(box->size.x * object->GetTransform()->LossyScale().x);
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
    watched_.push_back({kind, engine::Ref<engine::Component>(c), HalfWidthOf(c->GetGameObject(), fallbackHalfWidth)});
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
    if (p.z <= playerZ) continue;
    Sighting s{w.kind};
    s.x = p.x;
    s.z = p.z;
    s.halfWidth = w.halfWidth;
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
    if (s.z - z <= LOOK_AHEAD && std::fabs(s.x) <= 2.5f) candidates.push_back(s.x);
  float best = x;
  float bestScore = -1e9f;
  for (float c : candidates) {
    float score = -MOVE_COST * std::fabs(c - x);
    for (const Sighting& s : ahead) {
      const float dz = s.z - z;
      // Too near to steer for: only the lane held now meets it.
      if (dz <= NEAREST || dz > LOOK_AHEAD || std::fabs(c - x) > dz * SIDE_REACH + PLAYER_HALF_WIDTH) continue;
      if (std::fabs(s.x - c) >= s.halfWidth + PLAYER_HALF_WIDTH) continue;
      score += WorthOf(s, plan, gatePassed) / (1 + 0.3f * dz);
    }
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best = c;
    }
  }
  return std::clamp(best, -2.5f, 2.5f);
}

}  // namespace app
