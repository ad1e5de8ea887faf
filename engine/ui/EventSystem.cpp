#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Graphics that may be hit, in drawing order; subtrees under a group that
// does not block raycasts are left out.
void CollectTargets(Transform* t, bool blocks, std::vector<Graphic*>& out) {
  GameObject* go = t->GetGameObject();
  if (!go->ActiveInHierarchy() || go->IsDestroying()) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    blocks = (g->ignoreParentGroups ? true : blocks) && g->blocksRaycasts;
  }
  if (blocks)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->Enabled() && g->raycastTarget) out.push_back(g);
  for (int i = 0; i < t->ChildCount(); ++i) CollectTargets(t->GetChild(i), blocks, out);
}

template <class T>
bool HasLive(const GameObject* go) {
  for (T* c : go->GetComponents<T>())
    if (c->IsActiveAndEnabled()) return true;
  return false;
}

template <class T, class Fn>
void ForEachLive(GameObject* go, Fn fn) {
  if (!go) return;
  for (T* c : go->GetComponents<T>())
    if (c->IsActiveAndEnabled()) fn(*c);
}

// The element that takes presses and clicks for a hit: the hit itself or its nearest ancestor with a handler.
GameObject* PressHandler(GameObject* hit) {
  for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject* go = t->GetGameObject();
    if (HasLive<Button>(go) || HasLive<InputField>(go) || HasLive<EventTrigger>(go)) return go;
  }
  return nullptr;
}

GameObject* DragHandler(GameObject* hit) {
  for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
    if (HasLive<EventTrigger>(t->GetGameObject())) return t->GetGameObject();
  return nullptr;
}

void Fire(GameObject* go, EventTriggerType type, const PointerEventData& data) {
  ForEachLive<EventTrigger>(go, [&](EventTrigger& trigger) { trigger.Fire(type, data); });
}

void Release(GameObject* press, const PointerEventData& data) {
  ForEachLive<Button>(press, [](Button& b) { b.SetPressed(false); });
  Fire(press, EventTriggerType::PointerUp, data);
}

void Click(GameObject* press, const PointerEventData& data) {
  ForEachLive<Button>(press, [](Button& b) { b.Click(); });
  ForEachLive<InputField>(press, [](InputField& f) { f.Focus(); });
  Fire(press, EventTriggerType::PointerClick, data);
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem system;
  return system;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
  const auto canvases = Canvas::LayoutAll();
  std::vector<Graphic*> targets;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    targets.clear();
    CollectTargets((*it)->GetTransform(), true, targets);
    for (auto g = targets.rbegin(); g != targets.rend(); ++g) {
      RectTransform* rt = (*g)->GetRectTransform();
      if (rt && rt->ContainsScreenPoint(screenPoint)) return (*g)->GetGameObject();
    }
  }
  return nullptr;
}

EventSystem::Feed::Feed(EventSystem& events, const Input& input) : events_(events) {
  if (events.feeding_++ == 0 && events.observer_) events.observer_(input);
}

void EventSystem::PointerDown(Vec2 screenPoint, int pointerId) {
  Feed feed(*this, {Input::Kind::Down, screenPoint, pointerId});
  World::PassScope scope;  // a listener may unload the scene under the element it was called for
  if (pointers_.count(pointerId)) PointerUp(pointers_[pointerId].lastPosition, pointerId);
  GameObject* hit = Raycast(screenPoint);
  GameObject* press = PressHandler(hit);
  if (InputField* field = focused_.Get(); field && field->GetGameObject() != press) field->EndEdit();

  Pointer pointer;
  pointer.data.pointerId = pointerId;
  pointer.data.position = screenPoint;
  pointer.data.pressPosition = screenPoint;
  pointer.data.pointerPress = press;
  pointer.data.pointerDrag = DragHandler(hit);
  pointer.data.hit = hit;
  pointer.lastPosition = screenPoint;
  pointer.eligibleForClick = true;
  pointers_[pointerId] = pointer;

  ForEachLive<Button>(press, [](Button& b) { b.SetPressed(true); });
  Fire(press, EventTriggerType::PointerDown, pointer.data);
}

void EventSystem::PointerMove(Vec2 screenPoint, int pointerId) {
  Feed feed(*this, {Input::Kind::Move, screenPoint, pointerId});
  World::PassScope scope;  // a listener may unload the scene under the element it was called for
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer pointer = it->second;  // a copy: listeners may feed the event system again
  Vec2 delta = screenPoint - pointer.lastPosition;
  if (delta == Vec2(0, 0)) return;
  pointer.lastPosition = screenPoint;
  pointer.data.position = screenPoint;
  pointer.data.delta = delta;
  GameObject* drag = pointer.data.pointerDrag.Get();
  bool beginning = false;
  if (drag && !pointer.data.dragging && glm::length(screenPoint - pointer.data.pressPosition) >= dragThreshold_) {
    pointer.data.dragging = true;
    beginning = true;
  }
  // Dragging something other than what took the press lets go of the press.
  GameObject* letGo = nullptr;
  if (pointer.data.dragging && pointer.data.pointerPress.Get() != drag) {
    letGo = pointer.data.pointerPress.Get();
    pointer.data.pointerPress.Reset();
    pointer.eligibleForClick = false;
  }
  it->second = pointer;
  if (beginning) Fire(drag, EventTriggerType::BeginDrag, pointer.data);
  if (letGo) Release(letGo, pointer.data);
  if (pointer.data.dragging) Fire(drag, EventTriggerType::Drag, pointer.data);
}

void EventSystem::PointerUp(Vec2 screenPoint, int pointerId) {
  Feed feed(*this, {Input::Kind::Up, screenPoint, pointerId});
  World::PassScope scope;  // a listener may unload the scene under the element it was called for
  if (!pointers_.count(pointerId)) return;
  PointerMove(screenPoint, pointerId);  // a release away from the last point moves there first
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer pointer = it->second;
  pointers_.erase(it);
  pointer.data.position = screenPoint;
  pointer.data.delta = {0, 0};
  GameObject* hit = Raycast(screenPoint);
  pointer.data.hit = hit;
  GameObject* press = pointer.data.pointerPress.Get();
  if (press) {
    Release(press, pointer.data);
    if (pointer.eligibleForClick && PressHandler(hit) == press) Click(press, pointer.data);
  }
  if (pointer.data.dragging) Fire(pointer.data.pointerDrag.Get(), EventTriggerType::EndDrag, pointer.data);
}

void EventSystem::TapAt(Vec2 screenPoint, int pointerId) {
  PointerDown(screenPoint, pointerId);
  PointerUp(screenPoint, pointerId);
}

// The match under the top-most canvas that has one. The bot and the screens
// ask every frame, and mostly one canvas has the path: the matches are
// compared instead of sorting every canvas. Of two canvases that draw in no
// order, the later enabled is on top, as in RootCanvases.
GameObject* EventSystem::FindElement(std::string_view path) const {
  GameObject* found = nullptr;
  const Canvas* foundIn = nullptr;
  auto consider = [&](const Canvas* canvas, std::string_view p) {
    Transform* t = canvas->GetTransform()->Find(p);
    if (!t || !t->GetGameObject()->ActiveInHierarchy()) return;
    if (foundIn && Canvas::DrawsBelow(canvas, foundIn)) return;
    found = t->GetGameObject();
    foundIn = canvas;
  };
  Canvas::ForEachRootCanvas([&](const Canvas* c) { consider(c, path); });
  if (found) return found;
  // Else the path may start with a canvas's own name.
  Canvas::ForEachRootCanvas([&](const Canvas* c) {
    const std::string& name = c->Name();
    if (path.size() > name.size() && path.substr(0, name.size()) == name && path[name.size()] == '/')
      consider(c, path.substr(name.size() + 1));
  });
  return found;
}

bool EventSystem::Tap(std::string_view path) {
  GameObject* target = FindElement(path);
  RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rt) {
    Log::Warning("EventSystem: no element to tap at " + std::string(path));
    return false;
  }
  Vec2 centre = rt->ScreenRect().Center();
  GameObject* hit = Raycast(centre);
  bool onTarget = hit && (hit->GetTransform()->IsChildOf(target->GetTransform()) || PressHandler(hit) == target);
  if (!onTarget)
    Log::Warning("EventSystem: the tap at " + std::string(path) + " landed on " + (hit ? hit->Name() : "nothing"));
  TapAt(centre);
  return true;
}

void EventSystem::TypeText(std::string_view utf8) {
  Feed feed(*this, {Input::Kind::Text, {0, 0}, 0, utf8});
  World::PassScope scope;  // a listener may unload the scene under the element it was called for
  if (InputField* field = focused_.Get()) field->TypeText(utf8);
}

void EventSystem::PressKey(Key key) {
  Feed feed(*this, {Input::Kind::Key, {0, 0}, 0, {}, key});
  World::PassScope scope;  // a listener may unload the scene under the element it was called for
  InputField* field = focused_.Get();
  if (!field) return;
  if (key == Key::Backspace) field->Backspace();
  else field->EndEdit();
}

void EventSystem::SetFocused(InputField* field) {
  InputField* old = focused_.Get();
  focused_ = field;
  if (old && old != field) old->EndEdit();
}

bool EventSystem::IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }

void EventSystem::Reset() {
  pointers_.clear();
  focused_.Reset();
}

}  // namespace engine::ui
