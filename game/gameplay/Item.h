// An angel or demon pick-up on the track that grows one body part of the
// character towards its side, collected once per attempt.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/ItemType.h"

namespace engine {
class GameObject;
}

namespace game {

class Item : public engine::Component {
 public:
  COMPONENT_TYPE();

  ItemType defaultType = ItemType::Angel;  // template: the side the level gives it
  ItemType type = ItemType::Angel;         // template: the current side
  ItemParts part = ItemParts::Head;        // template
  bool isComplete = false;                 // collected in this attempt
  engine::Ref<engine::GameObject> goAngel;  // child "Angel": the angel look
  engine::Ref<engine::GameObject> goDemon;  // child "Demon": the demon look

  void Reset();                    // active again, collectable again
  void ChangeType(bool isAngel);   // the default side when isAngel, else the other one

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void PlayTrailEffect();
};

}  // namespace game
