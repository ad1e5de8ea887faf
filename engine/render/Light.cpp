/*
 * Registers the light's editable fields with the component system and finds the light to draw by
 * searching the scene's objects anew on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Light, Field("colour", &Light::colour), Field("intensity", &Light::intensity),
                   Field("ambientColour", &Light::ambientColour));

Vec3 Light::Direction() const { return glm::normalize(GetTransform()->Forward()); }

Light* Light::Main() {
  for (Light* light : GameObject::FindObjectsOfType<Light>())
    if (light->IsActiveAndEnabled()) return light;
  return nullptr;
}

}  // namespace engine
