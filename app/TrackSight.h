// What the autoplay bot sees of the track, the way a player reads the screen:
// where the gates, pick-ups, pools, obstacles, coins and keys lie and which
// side each shows now, and from that the lane worth steering into.
#pragma once
#include <vector>

#include "app/AutoplayPolicy.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace app {

class TrackSight {
 public:
  enum class Kind { Gate, Item, Pool, Obstacle, Coin, Key };
  struct Sighting {
    Kind kind = Kind::Item;
    bool angel = true;        // the side it shows (gates, pick-ups, pools, coins)
    bool neutral = false;     // a pool of no side
    float x = 0, z = 0;       // world position
    float halfWidth = 0.5f;   // across the track
    float halfLength = 0.5f;  // along it: a pool is met all the way through
  };

  // Remembers every track object under the level's instance (null: nothing).
  void Look(engine::GameObject* level);
  // What is still there to meet, with the sides shown now.
  std::vector<Sighting> Ahead(float playerZ) const;

  // The x worth steering to from (x, z): the plan's gate until one is passed,
  // the plan's side of pick-ups and pools, away from obstacles and the other
  // side. Candidates are the lanes and the objects' own x.
  static float BestLane(const std::vector<Sighting>& ahead, float x, float z, const LevelPlan& plan, bool gatePassed);

 private:
  struct Watched {
    Kind kind;
    engine::Ref<engine::Component> component;
    float halfWidth;
    float halfLength;
  };
  std::vector<Watched> watched_;
};

}  // namespace app
