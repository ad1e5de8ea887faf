// A listener on the message bus for the counters' tests: it records each
// message of the identifiers it listens to with the payload's integers.
#pragma once
#include <any>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/refdata/RefEnums.h"

namespace game::test {

// Records every message of the identifiers it listens to, with the store's
// value of one key at the moment the message arrived.
struct BusRecorder {
  struct Entry {
    SendType type;
    std::vector<int32_t> ints;
    int storedAtSend;
  };
  std::vector<Entry> entries;
  SendType current{};
  std::string watchedKey = "Gold";

  void Listen(std::initializer_list<SendType> types) {
    for (SendType t : types) {
      // One method per identifier would be noisy; the payload carries all we check.
      Send::RegisterMsg(t, BroadcastCallBack(this, &BusRecorder::OnAny));
      listened.push_back(t);
    }
  }
  void OnAny(const Payload& objs) {
    Entry e{SendType{}, {}, LocalSave::GetInt(watchedKey, -999)};
    for (const auto& v : objs) {
      if (const int32_t* i = std::any_cast<int32_t>(&v)) e.ints.push_back(*i);
      if (const TaskType* t = std::any_cast<TaskType>(&v)) e.ints.push_back(static_cast<int32_t>(*t));
    }
    entries.push_back(e);
  }
  std::vector<SendType> listened;

  BusRecorder() = default;
  BusRecorder(const BusRecorder&) = delete;
  ~BusRecorder() {
    for (SendType t : listened) Send::UnregisterMsg(t, BroadcastCallBack(this, &BusRecorder::OnAny));
  }
};

}  // namespace game::test
