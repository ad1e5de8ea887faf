// Behaviour attached to a GameObject, with the lifecycle hooks the frame
// loop calls: Awake once when first active, OnEnable/OnDisable with the
// active state, Start before the first step, FixedUpdate each fixed step,
// Update and LateUpdate each frame, OnDestroy when destroyed.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
struct RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* GetGameObject() const { return owner_; }
  Transform* GetTransform() const;
  const std::string& Name() const;  // the object's name

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Destroy was called on it (or its object is going): it goes at the frame's end.
  bool IsDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component; they stop when its object is
  // deactivated or destroyed. The routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Out of the Update and LateUpdate walks (see Rest).
  bool Resting() const { return restSlot_ >= 0; }

  // The class name the template registry knows this component by ("" if none).
  virtual std::string_view TypeName() const { return {}; }

  // The per-step hooks' own bodies only tell the world that this component
  // has no such hook, so the world's walk of that pass leaves it out from then
  // on. An override therefore never calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}

 protected:
  // For a component whose Update and LateUpdate change nothing but what the
  // picture shows: while nothing draws the scene the world calls neither (an
  // unseen scene's decorations cost nothing a frame), and the component
  // catches up from the time when the scene is drawn again.
  void SetPictureOnly(bool pictureOnly) { pictureOnly_ = pictureOnly; }
  // For a component whose Update and LateUpdate have nothing to do until
  // something it knows of happens: the world leaves it out of both walks
  // until it calls Wake, the scene starts being drawn, or it is enabled again.
  void Rest();
  void Wake();

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;      // OnEnable has run and OnDisable has not
  bool destroying_ = false;
  int liveSlot_ = -1;      // index in the world's list of live components
  int startSlot_ = -1;     // index in the world's list of components waiting for Start
  int passSlot_[3] = {-1, -1, -1};  // index in each per-step pass's list, in World::StepPass order
  unsigned char hooklessPasses_ = 0;  // bits of the passes whose hook this component lacks
  bool pictureOnly_ = false;          // see SetPictureOnly
  int restSlot_ = -1;                 // index in the world's list of resting components
};

}  // namespace engine

#include "engine/core/GameObject.h"
