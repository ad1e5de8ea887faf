// The base of each concrete window class T: T::Instance() gives the one window
// of that class, creating it (inactive, not opened) on first use.
#pragma once
#include "engine/core/Object.h"
#include "game/frame/TypeName.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  // Null when the window's template is missing.
  static T* Instance() {
    if (T* current = instance_.Get()) return current;
    instance_ = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(TypeNameOf<T>()));
    return instance_.Get();
  }
  std::string WindowName() const override { return TypeNameOf<T>(); }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
