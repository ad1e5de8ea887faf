// A synchronous publish-and-subscribe table: a send calls every handler of its
// key before it returns, first registered first, on the caller's thread.
#pragma once
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"

namespace game {

template <class Key, class Derived>
class BaseSend : public Singleton<Derived> {
 public:
  // Appends the handler unless an equal one (same receiver and method) is there.
  void BaseRegisterMsg(Key key, const BroadcastCallBack& handler) {
    auto& list = broadcastTable[key];
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
  }
  // Removes the first equal handler; the key's list stays in the table, maybe empty.
  void BaseUnregisterMsg(Key key, const BroadcastCallBack& handler) {
    auto found = broadcastTable.find(key);
    if (found == broadcastTable.end()) return;
    auto& list = found->second;
    if (auto it = std::find(list.begin(), list.end(), handler); it != list.end()) list.erase(it);
  }
  // Calls a copy of the key's list: handlers registered or removed while it
  // runs take effect from the next send, and nested sends are safe.
  void BaseSendMsg(Key key, const Payload& payload) {
    auto found = broadcastTable.find(key);
    if (found == broadcastTable.end()) return;
    const std::vector<BroadcastCallBack> handlers = found->second;
    for (const auto& handler : handlers) handler(payload);
  }
  // Handlers registered under key now (tests, diagnostics).
  int HandlerCount(Key key) const {
    auto found = broadcastTable.find(key);
    return found == broadcastTable.end() ? 0 : static_cast<int>(found->second.size());
  }

 protected:
  BaseSend() = default;

  std::unordered_map<Key, std::vector<BroadcastCallBack>> broadcastTable;
};

}  // namespace game
