// A message handler bound to one receiver and one of its methods, and the
// payload it receives: an array of boxed values unboxed with the sender's exact type.
#pragma once
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace game {

// The values of one message, in order. Numbers travel as int32_t or float,
// enumerations as their own type, objects as pointers, texts as std::string.
using Payload = std::vector<std::any>;

// The one array carried by every message without data.
const Payload& EmptyPayload();

// Boxes the values in order; a string literal travels as std::string.
template <class... Args>
Payload MakePayload(Args&&... args) {
  Payload payload;
  payload.reserve(sizeof...(Args));
  auto box = [&payload](auto&& value) {
    using V = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
      payload.emplace_back(std::string(value));
    else
      payload.emplace_back(std::forward<decltype(value)>(value));
  };
  (box(std::forward<Args>(args)), ...);
  return payload;
}

namespace payload_detail {
void LogMissing(std::size_t index, std::size_t size);
void LogWrongType(std::size_t index, const std::type_info& held, const std::type_info& asked);
}  // namespace payload_detail

// Element index unboxed as exactly T. A missing element or one of another type
// logs an error and gives nothing, so the listener can skip the message.
template <class T>
std::optional<T> PayloadAt(const Payload& payload, std::size_t index) {
  if (index >= payload.size()) {
    payload_detail::LogMissing(index, payload.size());
    return std::nullopt;
  }
  if (const T* value = std::any_cast<T>(&payload[index])) return *value;
  payload_detail::LogWrongType(index, payload[index].type(), typeid(T));
  return std::nullopt;
}

class BroadcastCallBack {
 public:
  BroadcastCallBack() = default;
  // receiver->method(payload). A receiver that is a scene object or component
  // is watched: once it is destroyed the handler does nothing.
  template <class R>
  BroadcastCallBack(R* receiver, void (R::*method)(const Payload&))
      : bound_(std::make_shared<Bound<R>>(receiver, method)) {}

  void operator()(const Payload& payload) const {
    if (bound_) bound_->Call(payload);
  }
  // Same receiver and same method.
  bool operator==(const BroadcastCallBack& other) const {
    if (!bound_ || !other.bound_) return bound_ == other.bound_;
    return bound_->Equals(*other.bound_);
  }
  explicit operator bool() const { return static_cast<bool>(bound_); }

 private:
  struct Binding {
    virtual ~Binding() = default;
    virtual void Call(const Payload& payload) const = 0;
    virtual bool Equals(const Binding& other) const = 0;
  };

  template <class R>
  struct Bound final : Binding {
    using Method = void (R::*)(const Payload&);
    Bound(R* r, Method m) : receiver(r), method(m) {
      if constexpr (std::is_base_of_v<engine::Object, R>)
        if (r) life = r->LifeToken();
    }
    void Call(const Payload& payload) const override {
      if (!receiver || !method) return;
      if (life && !life->alive) return;
      (receiver->*method)(payload);
    }
    bool Equals(const Binding& other) const override {
      auto* same = dynamic_cast<const Bound*>(&other);
      return same && same->receiver == receiver && same->method == method;
    }
    R* receiver;
    Method method;
    std::shared_ptr<const engine::Life> life;
  };

  std::shared_ptr<const Binding> bound_;
};

}  // namespace game
