// A coin on the track: angel gold or demon gold, paid at once when touched.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/CoinType.h"

namespace engine {
class GameObject;
}

namespace game {

class Coin : public engine::Component {
 public:
  COMPONENT_TYPE();

  game::CoinType CoinType = game::CoinType::Angel;  // the current side
  bool isComplete = false;                          // collected in this attempt
  engine::Ref<engine::GameObject> goAngel;          // child "Angel"
  engine::Ref<engine::GameObject> goDemon;          // child "Demon"

  void Reset();
  void ChangeCoinType(game::CoinType type);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
