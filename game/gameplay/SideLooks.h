// The two looks of an item or a coin, its children "Angel" and "Demon", of
// which one shows at a time.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class SideLooks {
 public:
  // The owner's children "Angel" and "Demon"; a missing one stays empty.
  static void Find(const engine::Component* owner, engine::Ref<engine::GameObject>& goAngel,
                   engine::Ref<engine::GameObject>& goDemon);
  // goAngel active exactly when isAngel, goDemon exactly when not.
  static void Show(const engine::Ref<engine::GameObject>& goAngel, const engine::Ref<engine::GameObject>& goDemon,
                   bool isAngel);
};

}  // namespace game
