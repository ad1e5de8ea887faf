// The game's one message bus, keyed by SendType. Managers and screens post
// what happened here instead of calling each other.
#pragma once
#include "game/frame/BaseSend.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/SendType.h"

namespace game {

class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(type, callback);
  }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(type, callback);
  }
  static void SendMsg(SendType type, const Payload& objs) { Instance().BaseSendMsg(type, objs); }
  // A message without data: carries the shared empty payload.
  static void SendMsg(SendType type) { Instance().BaseSendMsg(type, EmptyPayload()); }
};

}  // namespace game
