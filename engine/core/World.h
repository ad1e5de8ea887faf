// The loaded scene: its root objects and the per-frame passes over the live
// components. The frame loop drives it; game code rarely needs it directly.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

class World {
 public:
  static World& Get();

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

  // Destroys every root not kept across loads, at once (a scene switch).
  void UnloadScene();
  // Destroys everything, kept objects included (the end of the process, tests).
  void Clear();

  // Passes, in the order the frame loop calls them.
  void RunStarts();        // Start on every live component that has not started
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void FlushDestroyed();   // the end-of-frame destruction

  // Calls fn on every live (active and enabled) component in registration order.
  void ForEachLive(const std::function<void(Component&)>& fn);
  int LiveCount() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  void Enliven(Component* c);   // OnEnable bookkeeping
  void Retire(Component* c);    // OnDisable bookkeeping
  void DropPendingStart(Component* c);
  void Compact();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void Teardown(GameObject* object);
  template <class Fn>
  void Pass(Fn fn);

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> live_;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  int passDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
