// A shadow drawn four times, offset by (±x, ±y), which rings the element.
// It is a Shadow, so GetComponent<Shadow>() finds an Outline too.
#pragma once
#include "engine/ui/Shadow.h"

namespace engine::ui {

class Outline : public Shadow {
 public:
  COMPONENT_TYPE();
};

}  // namespace engine::ui
