/*
 * Sways the direct children of an object by setting their rotation from the clock. Start draws
 * speeds, amplitudes and a heading for each child once, and Update feeds those stored values and
 * the current time to SwayAngles. No angle is carried from frame to frame, so skipped frames need
 * no catching up.
 */
#include "game/gameplay/TreeSwinger.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(TreeSwinger, engine::Field("swingSpeedX", &TreeSwinger::swingSpeedX),
                   engine::Field("swingSpeedRandomnessX", &TreeSwinger::swingSpeedRandomnessX),
                   engine::Field("swingSpeedY", &TreeSwinger::swingSpeedY),
                   engine::Field("swingSpeedRandomnessY", &TreeSwinger::swingSpeedRandomnessY),
                   engine::Field("swingMaxAngleX", &TreeSwinger::swingMaxAngleX),
                   engine::Field("swingMaxAngleRandomnessX", &TreeSwinger::swingMaxAngleRandomnessX),
                   engine::Field("swingMaxAngleY", &TreeSwinger::swingMaxAngleY),
                   engine::Field("swingMaxAngleRandomnessY", &TreeSwinger::swingMaxAngleRandomnessY),
                   engine::Field("direction", &TreeSwinger::direction),
                   engine::Field("directionRandomness", &TreeSwinger::directionRandomness),
                   engine::Field("enableYAxisSwinging", &TreeSwinger::enableYAxisSwinging),
                   engine::Field("swingDirection", &TreeSwinger::swingDirection));

namespace {
// An even spread to both sides: a range of 5 draws between -5 and 5.
float Spread(float range) { return engine::Random::Range(-range, range); }
}  // namespace

void TreeSwinger::Start() { CollectTrees(); }

// Five draws per tree, always in this order, so a seeded run sways the same way.
void TreeSwinger::CollectTrees() {
  engine::Transform* self = GetTransform();
  for (int i = 0; i < self->ChildCount(); ++i) {
    const float speedX = swingSpeedX + Spread(swingSpeedRandomnessX);
    const float speedY = swingSpeedY + Spread(swingSpeedRandomnessY);
    const float angleX = swingMaxAngleX + Spread(swingMaxAngleRandomnessX);
    const float angleY = swingMaxAngleY + Spread(swingMaxAngleRandomnessY);
    const float heading = direction + Spread(directionRandomness);
    // Appends without clearing the list, so a second call would enter each tree twice. Children
    // added later are not swayed.
    trees.emplace_back(self->GetChild(i), speedX, speedY, angleX, angleY, heading);
  }
}

engine::Vec3 TreeSwinger::SwayAngles(const SwingingTree& tree, float t) const {
  // With an amplitude of 3 and a speed of 1 the tilt is 0 at t = 0 and reaches 3 degrees at about
  // t = 1.57.
  const float x = tree.maxAngleX * std::sin(t * tree.speedX);
  // With y-sway on, the angle swings about 0 and the drawn heading is not used.
  const float y = enableYAxisSwinging ? tree.maxAngleY * std::sin(t * tree.speedY) : tree.direction;
  return {x, y, 0};
}

void TreeSwinger::Update() {
  if (!engine::World::Get().Drawing()) return;
  const float t = engine::Time::Now();
  // This sets the world rotation, so a tree's own starting rotation is replaced and not added to.
  for (const SwingingTree& tree : trees)
    if (engine::GameObject* object = tree.tree.Get()) object->GetTransform()->SetEulerAngles(SwayAngles(tree, t));
}

}  // namespace game
