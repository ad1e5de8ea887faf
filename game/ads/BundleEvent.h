// An event of the SDK bundle: listeners subscribe and unsubscribe, and a raise
// calls each of them in subscription order. Raising one without listeners does nothing.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Zentor::Bundles::Internal {

template <class... Args>
class BundleEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {  // returns the id that Remove takes
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  bool HasListeners() const { return !listeners_.empty(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  void Clear() { listeners_.clear(); }

  // A copy is called: a listener may subscribe or unsubscribe while it runs.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<Entry> listeners = listeners_;
    for (const Entry& e : listeners)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace Zentor::Bundles::Internal
