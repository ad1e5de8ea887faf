// The scene's directional light: colour and intensity of the light shining
// along its object's forward axis (+z), and the ambient light everywhere.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class Light : public Component {
 public:
  COMPONENT_TYPE();

  Color colour = Color::White();
  float intensity = 1;
  Color ambientColour{0.45f, 0.45f, 0.5f, 1};

  Vec3 Direction() const;  // the way the light travels, in world space
  // The first active light of the scene (null when there is none); one light
  // is drawn, so a second one is ignored.
  static Light* Main();

  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Light*>& Enabled();  // in the order they were enabled
};

}  // namespace engine
