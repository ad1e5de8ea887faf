#include "engine/sdk/AppLifecycle.h"

#include <utility>
#include <vector>

namespace engine::sdk {
namespace {

struct Entry {
  int id;
  AppLifecycle::Listener listener;
};

std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

std::vector<Entry>& FocusListeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

int& NextId() {
  static int next = 1;
  return next;
}

}  // namespace

int AppLifecycle::AddPauseListener(Listener listener) {
  int id = NextId()++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void AppLifecycle::RemovePauseListener(int id) {
  std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::NotifyPause(bool paused) {
  // A copy: a listener may remove itself.
  std::vector<Entry> listeners = Listeners();
  for (Entry& e : listeners)
    if (e.listener) e.listener(paused);
}

int AppLifecycle::AddFocusListener(FocusListener listener) {
  int id = NextId()++;
  FocusListeners().push_back({id, std::move(listener)});
  return id;
}

void AppLifecycle::RemoveFocusListener(int id) {
  std::erase_if(FocusListeners(), [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::NotifyFocus(bool focused) {
  std::vector<Entry> listeners = FocusListeners();
  for (Entry& e : listeners)
    if (e.listener) e.listener(focused);
}

}  // namespace engine::sdk
