/*
 * Sends the gate's DoorType as a ChangeLevelType message when an object tagged Player enters;
 * contacts by other objects are ignored.
 */
#include "game/gameplay/Door.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/Send.h"

namespace game {

REGISTER_COMPONENT(Door, engine::Field("DoorType", &Door::DoorType));

void Door::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject()->CompareTag("Player")) return;
  Send::SendMsg(SendType::ChangeLevelType, MakePayload(DoorType));
}

}  // namespace game
