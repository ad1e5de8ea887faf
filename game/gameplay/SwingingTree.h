// One swayed tree of a TreeSwinger with its drawn speed, amplitude and heading.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

struct SwingingTree {
  SwingingTree(engine::Transform* tree, float speedX, float speedY, float maxAngleX, float maxAngleY, float direction)
      : tree(tree ? tree->GetGameObject() : nullptr),
        speedX(speedX), speedY(speedY), maxAngleX(maxAngleX), maxAngleY(maxAngleY), direction(direction) {}

  engine::Ref<engine::GameObject> tree;  // a tree destroyed on its own is skipped
  float speedX, speedY;        // radians per second
  float maxAngleX, maxAngleY;  // degrees
  float direction;             // heading about y, degrees
};

}  // namespace game
