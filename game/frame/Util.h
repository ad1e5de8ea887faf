// Static helpers for the scene tree and for texts: components along a child
// path, missing components, local placement, and locale-free number texts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace game {

class Util {
 public:
  // The component T of the descendant named by the slash path ("Root/txtLevel"):
  // each step looks only at direct children, inactive ones included, first match.
  // Null when a step is missing or the component is.
  template <class T>
  static T* GetChildControl(const engine::GameObject* obj, std::string_view target) {
    if (!obj) return nullptr;
    engine::Transform* found = obj->GetTransform()->Find(target);
    return found ? found->GetGameObject()->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetChildControl(const engine::Component* c, std::string_view target) {
    return c ? GetChildControl<T>(c->GetGameObject(), target) : nullptr;
  }

  // The object's T, added first when it has none.
  template <class T>
  static T* AddMissingComponent(engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
  template <class T>
  static T* AddMissingComponent(engine::Component* c) {
    return c ? AddMissingComponent<T>(c->GetGameObject()) : nullptr;
  }

  // Null-safe scene-tree helpers, the one set every screen and view uses:
  // show or hide an object (a component's or a transform's object), and the
  // object at a slash path below another, searched as GetChildControl does.
  static void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
  }
  static void SetActive(const engine::Component* c, bool active) {
    if (c) c->GetGameObject()->SetActive(active);
  }
  static void SetActive(const engine::Transform* t, bool active) {
    if (t) t->GetGameObject()->SetActive(active);
  }
  static engine::GameObject* GetChildObject(const engine::GameObject* obj, std::string_view target) {
    engine::Transform* found = obj ? obj->GetTransform()->Find(target) : nullptr;
    return found ? found->GetGameObject() : nullptr;
  }
  static engine::GameObject* GetChildObject(const engine::Component* c, std::string_view target) {
    return c ? GetChildObject(c->GetGameObject(), target) : nullptr;
  }

  // Replace one coordinate of the local position, keeping the other two.
  static void SetPosX(engine::Transform* t, float x);
  static void SetPosY(engine::Transform* t, float y);
  // Replaces the z angle of the local rotation angles, keeping x and y.
  static void SetRotZ(engine::Transform* t, float angle);
  static void SetScale(engine::Transform* t, float s);  // local scale (s, s, s)

  // Texts: a number in its "en-US" form; a date as year-month-day without leading zeros.
  static void SetText(engine::ui::Text* text, float value);
  static void SetText(engine::ui::Text* text, int year, int month, int day);
  // Colour parts of an image, a text or a raw image; the other parts stay.
  static void SetAlpha(engine::ui::Graphic* graphic, float a);
  static void SetRGB(engine::ui::Graphic* graphic, const engine::Color& c);
  static void SetRGB(engine::ui::Shadow* outline, const engine::Color& c);  // outlines are shadows

  // The one way a screen listens to a button: its clicks by the receiver and
  // the handler's name, so that the same pair removes them; a missing button
  // (null) is skipped.
  //   Util::AddListener(btnStart, this, "OnBtnStartClick", [this] { OnBtnStartClick(); });
  //   Util::RemoveListener(btnStart, this, "OnBtnStartClick");
  static void AddListener(engine::ui::Button* button, const void* receiver, std::string_view method,
                          std::function<void()> action);
  static void RemoveListener(engine::ui::Button* button, const void* receiver, std::string_view method);

  // Pointer listeners by their receiver and method, so that the same pair removes them:
  // every action for one event type shares that type's entry.
  static void AddListener(engine::ui::EventTrigger* trigger, engine::ui::EventTriggerType type, const void* receiver,
                          std::string_view method, engine::ui::EventTrigger::PointerEvent::Listener action);
  static void RemoveListener(engine::ui::EventTrigger* trigger, engine::ui::EventTriggerType type,
                             const void* receiver, std::string_view method);

  // Number texts with the "en-US" rules whatever the process locale: plain
  // digits, a leading minus, no grouping; floats in shortest round-trip form.
  static std::string ToText(int value);
  static std::string ToText(long long value);
  static std::string ToText(float value);
  static std::string ToText(double value);
  // The whole text must be the number; nothing otherwise.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  // Year, month and day joined by "-" without leading zeros ("2024-3-5").
  static std::string DateText(int year, int month, int day);
};

}  // namespace game
