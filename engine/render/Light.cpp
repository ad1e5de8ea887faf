/*
 * Keeps a list of the enabled lights so that finding the main one can often skip a scene search;
 * enabling adds to it, disabling and destruction remove.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Light, Field("colour", &Light::colour), Field("intensity", &Light::intensity),
                   Field("ambientColour", &Light::ambientColour));

Vec3 Light::Direction() const { return glm::normalize(GetTransform()->Forward()); }

std::vector<Light*>& Light::Enabled() {
  static auto* enabled = new std::vector<Light*>;  // never destroyed: lights leave from destructors at exit
  return *enabled;
}

Light::~Light() { std::erase(Enabled(), this); }

void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() { std::erase(Enabled(), this); }

Light* Light::Main() {
  const auto& enabled = Enabled();
  // Only a lone enabled light takes this shortcut, and not while it or its root object is being
  // destroyed; the list is in enabling order, so several need the search.
  if (enabled.size() == 1 && enabled[0]->IsActiveAndEnabled() && !enabled[0]->IsDestroying() &&
      !enabled[0]->GetTransform()->Root()->GetGameObject()->IsDestroying())
    return enabled[0];
  // None, or several: the first in the scene's order.
  for (Light* light : GameObject::FindObjectsOfType<Light>())
    if (light->IsActiveAndEnabled()) return light;
  return nullptr;
}

}  // namespace engine
