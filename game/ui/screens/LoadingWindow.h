// The screen shown while the reference tables load (the Loading state).
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  COMPONENT_TYPE();
};

}  // namespace game
