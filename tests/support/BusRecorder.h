// The test double on the message bus: it records every message of the
// identifiers it listens to, in order, with the payload and the store's value
// of one key at the moment the message arrived. Every test that watches the
// bus uses it.
//   test::BusRecorder bus({SendType::GoldChange, SendType::DemonGoldChange});
//   ... EXPECT_EQ(bus.Count(SendType::GoldChange), 1); EXPECT_EQ(bus.messages[0].ints, ...);
#pragma once
#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/SendType.h"
#include "game/progression/ShopItemState.h"
#include "game/refdata/RefEnums.h"

namespace game::test {

class BusRecorder {
 public:
  struct Message {
    SendType type;
    Payload payload;
    std::vector<int32_t> ints;  // the payload's integers and task types, in order
    int stored;                 // the store's watchedKey as the message arrived (-999 when unset)

    template <class T>
    std::optional<T> At(std::size_t i) const {  // element i as exactly T, without a log line
      if (i >= payload.size()) return std::nullopt;
      if (const T* value = std::any_cast<T>(&payload[i])) return *value;
      return std::nullopt;
    }
    // The payload as text: integers, " state<n>" for an item state, shop
    // types and item types by name, texts quoted ("  2 state1 Angel Cloth \"2\"").
    std::string Text() const {
      std::string line;
      for (const auto& v : payload) {
        if (const auto* i = std::any_cast<int32_t>(&v)) line += " " + std::to_string(*i);
        if (const auto* s = std::any_cast<ShopItemState>(&v)) line += " state" + std::to_string(static_cast<int>(*s));
        if (const auto* t = std::any_cast<ShopType>(&v)) line += " " + EnumName(*t);
        if (const auto* k = std::any_cast<ShopItemType>(&v)) line += " " + EnumName(*k);
        if (const auto* d = std::any_cast<std::string>(&v)) line += " \"" + *d + "\"";
      }
      return line;
    }
  };

  std::vector<Message> messages;
  std::string watchedKey = "Gold";

  BusRecorder() = default;
  explicit BusRecorder(std::initializer_list<SendType> types) { Listen(types); }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;
  ~BusRecorder() { StopListening(); }

  void Listen(std::initializer_list<SendType> types) {
    for (SendType type : types) {
      taps_.push_back(std::make_unique<Tap>(Tap{this, type}));
      Send::RegisterMsg(type, BroadcastCallBack(taps_.back().get(), &Tap::On));
    }
  }
  void StopListening() {
    for (const auto& tap : taps_) Send::UnregisterMsg(tap->type, BroadcastCallBack(tap.get(), &Tap::On));
    taps_.clear();
  }

  int Count(SendType type) const {
    int n = 0;
    for (const Message& m : messages) n += m.type == type ? 1 : 0;
    return n;
  }
  // The identifiers' names in arrival order ("ShowSpin", "SpinOver").
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(SendTypeName(m.type));
    return out;
  }

 private:
  // One per identifier, so that the message's identifier is known when it arrives.
  struct Tap {
    BusRecorder* owner;
    SendType type;
    void On(const Payload& objs) { owner->Record(type, objs); }
  };
  void Record(SendType type, const Payload& objs) {
    Message m{type, objs, {}, watchedKey.empty() ? -999 : LocalSave::GetInt(watchedKey, -999)};
    for (const auto& v : objs) {
      if (const int32_t* i = std::any_cast<int32_t>(&v)) m.ints.push_back(*i);
      if (const TaskType* t = std::any_cast<TaskType>(&v)) m.ints.push_back(static_cast<int32_t>(*t));
    }
    messages.push_back(std::move(m));
  }
  std::vector<std::unique_ptr<Tap>> taps_;
};

}  // namespace game::test
