// Sways every child of its object (trees) on sine curves, each with its own
// randomised speed and amplitude drawn on the first frame. The sway is a pose
// of the time, seen only in the picture: while nothing draws the scene the
// trees hold still, and the next drawn frame poses them for its time.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/SwingingTree.h"

namespace game {

class TreeSwinger : public engine::Component {
 public:
  COMPONENT_TYPE();

  // Angles in degrees, speeds in radians per second; each spread is a +/- range.
  float swingSpeedX = 1, swingSpeedRandomnessX = 0;
  float swingSpeedY = 1, swingSpeedRandomnessY = 0;
  float swingMaxAngleX = 3, swingMaxAngleRandomnessX = 0;
  float swingMaxAngleY = 3, swingMaxAngleRandomnessY = 0;
  float direction = 0, directionRandomness = 0;  // fixed heading when y-sway is off
  bool enableYAxisSwinging = false;
  std::vector<SwingingTree> trees;               // one per child, collected on the first frame
  engine::Vec3 swingDirection{0, 0, 0};          // kept for the templates; not used

  void Start() override;
  void Update() override;

  // The world Euler angles of one tree at game time t.
  engine::Vec3 SwayAngles(const SwingingTree& tree, float t) const;

 private:
  void CollectTrees();
};

}  // namespace game
