/*
 * Keeps two process-wide lists of listeners, one for pause and one for focus, and calls a list in
 * the order of adding. The public methods pick the list and the shared helpers do the work,
 * without a lock.
 */
#include "engine/sdk/AppLifecycle.h"

#include <utility>
#include <vector>

namespace engine::sdk {
namespace {

struct Entry {
  int id;
  AppLifecycle::Listener listener;
};

// Built on the first call, so globals constructed earlier can already add listeners.
std::vector<Entry>& PauseListeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

std::vector<Entry>& FocusListeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

// Shared by both lists: if a pause listener gets 1 and a focus listener 2, RemovePauseListener(2)
// removes nothing.
int& NextId() {
  static int next = 1;
  return next;
}

int Add(std::vector<Entry>& listeners, AppLifecycle::Listener listener) {
  int id = NextId()++;
  listeners.push_back({id, std::move(listener)});
  return id;
}

void Remove(std::vector<Entry>& listeners, int id) {
  std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void Notify(const std::vector<Entry>& listeners, bool value) {
  // A copy: a listener may remove itself.
  std::vector<Entry> current = listeners;
  // A listener removed during this loop is still called this round; one added waits for the next.
  for (Entry& e : current)
    if (e.listener) e.listener(value);
}

}  // namespace

int AppLifecycle::AddPauseListener(Listener listener) { return Add(PauseListeners(), std::move(listener)); }
void AppLifecycle::RemovePauseListener(int id) { Remove(PauseListeners(), id); }
void AppLifecycle::NotifyPause(bool paused) { Notify(PauseListeners(), paused); }

int AppLifecycle::AddFocusListener(Listener listener) { return Add(FocusListeners(), std::move(listener)); }
void AppLifecycle::RemoveFocusListener(int id) { Remove(FocusListeners(), id); }
void AppLifecycle::NotifyFocus(bool focused) { Notify(FocusListeners(), focused); }

}  // namespace engine::sdk
