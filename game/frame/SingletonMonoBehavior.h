// The scene-component singleton base: Instance finds the active T in the scene,
// or makes a scene object named after T with a T on it. A second T destroys itself.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/frame/TypeName.h"

namespace game {

template <class T>
class SingletonMonoBehavior : public engine::Component {
 public:
  // Never null. A destroyed instance counts as none, so the next call finds or makes another.
  static T* Instance() {
    if (T* current = _Instance.Get()) return current;
    T* found = engine::GameObject::FindObjectOfType<T>();
    if (!found) {
      // AddComponent runs Awake at once; it finds this new component and keeps it.
      found = engine::GameObject::Create(TypeNameOf<T>())->template AddComponent<T>();
    }
    _Instance = found;
    return found;
  }
  static bool HasInstance() { return _Instance.Get() != nullptr; }

  // Derived classes that override Awake call this first and stop when it answers false.
  void Awake() override { CheckInstance(); }

 protected:
  // False when another instance exists: this component and its object are then destroyed.
  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    engine::Log::Warning("has instance destory " + TypeNameOf<T>());
    engine::GameObject::Destroy(GetGameObject());
    return false;
  }

 private:
  static inline engine::Ref<T> _Instance;
};

}  // namespace game
