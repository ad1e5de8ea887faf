/*
 * Keeps a list of the enabled RenderSettings and routes the static sky and fog calls to the active
 * one. The setters go through ActiveOrWarn, which logs what is ignored when there is none, while
 * Skybox quietly gives null. The sky material lives in a MaterialSlot tied to the skyMaterial
 * path, so a change to either shows in the other at the next access.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/RenderResources.h"

namespace engine {

// The sky is registered as its path; the slot loads the material from it when asked.
REGISTER_COMPONENT(RenderSettings, Field("skyMaterial", &RenderSettings::skyMaterial),
                   Field("fog", &RenderSettings::fog), Field("fogColour", &RenderSettings::fogColour),
                   Field("fogStart", &RenderSettings::fogStart), Field("fogEnd", &RenderSettings::fogEnd));

namespace {
RenderSettings* ActiveOrWarn(const char* what) {
  RenderSettings* s = RenderSettings::Active();
  if (!s) Log::Warning(std::string("render: no RenderSettings in the scene; ") + what + " is ignored");
  return s;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::GetSkyMaterial() { return sky_.Get(skyMaterial); }

void RenderSettings::SetSkyMaterialOn(std::shared_ptr<Material> m) { sky_.Set(std::move(m), skyMaterial); }

std::vector<RenderSettings*>& RenderSettings::Enabled() {
  static std::vector<RenderSettings*> enabled;
  return enabled;
}

// Covers an object destroyed while still enabled, which would leave a dangling pointer in the
// list; erasing one already gone does nothing.
RenderSettings::~RenderSettings() { std::erase(Enabled(), this); }

void RenderSettings::OnEnable() { Enabled().push_back(this); }
void RenderSettings::OnDisable() { std::erase(Enabled(), this); }

RenderSettings* RenderSettings::Active() {
  const auto& enabled = Enabled();
  // The list runs in the order of enabling, not the scene's, so it settles the answer only when it
  // holds a single entry.
  if (enabled.size() == 1 && enabled[0]->IsActiveAndEnabled()) return enabled[0];
  // None, or several: the first in the scene's order.
  for (RenderSettings* s : GameObject::FindObjectsOfType<RenderSettings>())
    if (s->IsActiveAndEnabled()) return s;
  return nullptr;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
  if (auto* s = ActiveOrWarn("the sky")) s->SetSkyMaterialOn(std::move(m));
}

std::shared_ptr<Material> RenderSettings::Skybox() {
  auto* s = Active();
  return s ? s->GetSkyMaterial() : nullptr;
}

void RenderSettings::SetFog(bool on) {
  if (auto* s = ActiveOrWarn("the fog")) s->fog = on;
}

void RenderSettings::SetFogColour(const Color& c) {
  if (auto* s = ActiveOrWarn("the fog colour")) s->fogColour = c;
}

void RenderSettings::SetFogStartDistance(float d) {
  if (auto* s = ActiveOrWarn("the fog start")) s->fogStart = d;
}

void RenderSettings::SetFogEndDistance(float d) {
  if (auto* s = ActiveOrWarn("the fog end")) s->fogEnd = d;
}

}  // namespace engine
