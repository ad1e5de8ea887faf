// A receiver's bus handlers as a table, registered and removed together, so
// InitMsg and ClearMsg cannot drift apart.
#pragma once
#include <span>

#include "game/frame/Send.h"

namespace game {

template <class R>
struct MsgListener {
  SendType type;
  void (R::*handler)(const Payload&);
};

template <class R>
void RegisterMsgs(R* receiver, std::span<const MsgListener<R>> listeners) {
  for (const MsgListener<R>& l : listeners) Send::RegisterMsg(l.type, BroadcastCallBack(receiver, l.handler));
}

template <class R>
void UnregisterMsgs(R* receiver, std::span<const MsgListener<R>> listeners) {
  for (const MsgListener<R>& l : listeners) Send::UnregisterMsg(l.type, BroadcastCallBack(receiver, l.handler));
}

}  // namespace game
