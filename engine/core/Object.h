// Base of everything in the scene that can be destroyed, and the weak handle
// that knows when its object is gone.
#pragma once
#include <memory>
#include <type_traits>

namespace engine {

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::shared_ptr<const Life> LifeToken() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 private:
  std::shared_ptr<Life> life_;
};

// Weak reference to a GameObject or Component: Get() is null once the object
// has been destroyed. Use it for anything that can outlive its target (a
// level's pick-ups, a tween's target, a routine's subject).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}
  // A handle to a derived type converts to one to its base (Ref<GameObject> to Ref<Object>).
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Set to an object that has been destroyed since (an empty handle is not gone).
  bool IsGone() const { return life_ && !life_->alive; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<const Life> life_;
};

}  // namespace engine
