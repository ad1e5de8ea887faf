// The loaded scene: its root objects and the per-frame passes over the live
// components. The frame loop drives it; game code rarely needs it directly.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/FrameStages.h"

namespace engine {

class GameObject;
class Component;

// The frame loop walks the world through its stages; the world installs
// itself there when it is first made.
class World final : public FrameStages {
 public:
  static World& Get();
  ~World() override;

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

  // Destroys every root not kept across loads (a scene switch). At once when
  // no pass is running; during one, the roots are hidden now and destroyed
  // when the outermost pass ends, so the component that asked is not freed
  // under itself.
  void UnloadScene();
  // Destroys everything, kept objects included (the end of the process,
  // tests); deferred during a pass like UnloadScene.
  void Clear();

  // Held while component code runs: the world's passes and hooks hold one,
  // and so may callers that run game code of their own (the frame loop's
  // phases and routines). Scopes nest; the deferred destruction of
  // UnloadScene and Clear happens when the outermost one closes.
  class PassScope {
   public:
    PassScope();
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
  };
  bool InPass() const { return scopeDepth_ > 0; }

  // The per-step passes. Each walks only the live components that have its
  // hook, in the order they were enabled.
  enum class StepPass { Fixed, Frame, Late };
  static constexpr int STEP_PASSES = 3;

  // Whether anything draws the scene: off until a renderer is installed, so a
  // headless run leaves it off. Behaviours that only change the picture hold
  // still while it is off and catch up from the time when it comes on.
  // Picture-only components and resting ones leave the Update and LateUpdate
  // walks while it is off and join them again when it comes on.
  void SetDrawing(bool drawing);
  bool Drawing() const { return drawing_; }

  // Scaled seconds the LateUpdate passes have covered: a component resting
  // out of that pass catches up by the difference.
  double LateTime() const { return lateTime_; }

  // Grows with every change of the scene's shape: an object made under a
  // parent, re-parented, activated or deactivated, a component attached,
  // enabled, disabled or marked for destruction, and whatever a component
  // reports through NoteSceneChange. Work that depends on nothing else can be skipped while it
  // stays the same (the canvases' layout walk).
  unsigned SceneVersion() const { return sceneVersion_; }
  // A change of the shape at where (null: no object's): the scene version
  // grows, and so does the tree version of where's root.
  void NoteSceneChange(const GameObject* where);

  // Passes, in the order the frame loop calls them.
  void RunStarts() override;        // Start on every live component that has not started
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void FlushDestroyed() override;   // the end-of-frame destruction
  void EnterComponentCode() override { ++scopeDepth_; }
  void LeaveComponentCode() override { LeavePass(); }

  // Calls fn on every live (active and enabled) component in registration order.
  void ForEachLive(const std::function<void(Component&)>& fn);
  int LiveCount() const;

 private:
  World();
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  void Enliven(Component* c);   // OnEnable bookkeeping
  void Retire(Component* c);    // OnDisable bookkeeping
  void Unlink(Component* c);
  void DropPendingStart(Component* c);
  void JoinPasses(Component* c);
  void DropFromPass(Component* c, StepPass pass);  // the component lacks the pass's hook
  // Out of the Update and LateUpdate walks until woken or drawn (Component::Rest).
  void Rest(Component* c);
  void Wake(Component* c);
  void Compact(bool everyHole = false);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  bool TeardownRound(GameObject* object, bool firstRound);
  void Forget(GameObject* object);
  void DestroyRoots(const std::vector<Ref<GameObject>>& doomed);
  void LeavePass();
  template <class Fn>
  void Pass(StepPass pass, Fn fn);

  std::vector<std::unique_ptr<GameObject>> roots_;
  // A component that leaves leaves a hole, so a walk under way keeps its
  // place; a list is compacted once its holes outnumber its components, so
  // removals cost O(1) amortised, never a walk per removal.
  struct SlotList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  SlotList live_;
  SlotList stepLists_[STEP_PASSES];
  SlotList resting_;  // out of the Update and LateUpdate walks
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<Ref<GameObject>> deferredRoots_;  // unloaded or cleared during a pass
  int passDepth_ = 0;   // passes over live_; it is compacted after the outermost
  int scopeDepth_ = 0;  // PassScopes open
  bool drawing_ = false;
  double lateTime_ = 0;
  unsigned sceneVersion_ = 0;
};

// Inline: every pass and many hooks ask for it.
inline World& World::Get() {
  static World world;
  return world;
}

}  // namespace engine
