// The scene's look around the objects: the sky's material and linear fog.
// One per scene; the static accessors read and change the active one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

class RenderSettings : public Component {
 public:
  COMPONENT_TYPE();

  std::string skyMaterial;  // "Material/<name>"; "" shows the camera's clear colour
  bool fog = false;
  Color fogColour{0.8f, 0.85f, 0.9f, 1};
  float fogStart = 0;       // distance from the camera where fog begins
  float fogEnd = 300;       // and where it hides everything

  std::shared_ptr<Material> GetSkyMaterial();
  void SetSkyMaterialOn(std::shared_ptr<Material> m);

  // The first active RenderSettings of the scene, or null. With one enabled
  // (the usual case) it is known without a walk of the scene.
  static RenderSettings* Active();

  ~RenderSettings() override;
  void OnEnable() override;
  void OnDisable() override;
  // Scene-wide switches used by the game. Without a RenderSettings in the
  // scene the setters log a warning and do nothing, and the getters give the
  // defaults.
  static void SetSkybox(std::shared_ptr<Material> m);
  static std::shared_ptr<Material> Skybox();
  static void SetFog(bool on);
  static void SetFogColour(const Color& c);
  static void SetFogStartDistance(float d);
  static void SetFogEndDistance(float d);

 private:
  render::MaterialSlot sky_;
  static std::vector<RenderSettings*>& Enabled();
};

}  // namespace engine
