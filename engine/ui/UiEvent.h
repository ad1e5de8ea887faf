// A list of listeners that a widget calls when something happens to it (a
// click, a drag, an edited text). Listeners are removed by id or by receiver key.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Who registered a listener: an object and the name of its handler. A screen
// removes its handlers by naming the same pair again.
struct ListenerKey {
  const void* receiver = nullptr;
  std::string method;
  bool operator==(const ListenerKey&) const = default;
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; the same function may be added twice and then runs twice.
  int AddListener(Listener fn) { return Add({}, std::move(fn)); }
  int AddListener(const void* receiver, std::string_view method, Listener fn) {
    return Add({receiver, std::string(method)}, std::move(fn));
  }
  bool RemoveListener(int id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  // Removes every listener registered under this receiver and method; returns how many.
  int RemoveListener(const void* receiver, std::string_view method) {
    ListenerKey key{receiver, std::string(method)};
    return static_cast<int>(std::erase_if(entries_, [&](const Entry& e) { return e.key.receiver && e.key == key; }));
  }
  // Removes every listener of this receiver, whatever the method.
  int RemoveListeners(const void* receiver) {
    return static_cast<int>(
        std::erase_if(entries_, [receiver](const Entry& e) { return receiver && e.key.receiver == receiver; }));
  }
  void RemoveAllListeners() { entries_.clear(); }
  int ListenerCount() const { return static_cast<int>(entries_.size()); }

  // Calls the listeners in the order they were added. A listener added while
  // this runs waits for the next call; one removed while this runs is skipped.
  void Invoke(Args... args) {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
      if (it == entries_.end()) continue;
      Listener fn = it->fn;  // a copy: the listener may remove itself
      if (fn) fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    ListenerKey key;
    Listener fn;
  };
  int Add(ListenerKey key, Listener fn) {
    int id = nextId_++;
    entries_.push_back({id, std::move(key), std::move(fn)});
    return id;
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine::ui
