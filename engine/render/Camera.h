// A view into the scene: perspective settings, where on the screen it draws,
// and the projections between world points and screen points.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
void to_json(nlohmann::json& j, CameraClearFlags flags);
void from_json(const nlohmann::json& j, CameraClearFlags& flags);  // a name or an index

// World axes: x right, y up, z forward (left-handed); the camera looks along
// its object's +z. Screen points are pixels from the bottom-left corner, and
// their z is the distance ahead of the camera in world units.
class Camera : public Component {
 public:
  COMPONENT_TYPE();

  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // the clear colour for SolidColor
  float depth = 0;             // cameras draw in ascending depth
  int cullingMask = -1;        // layers drawn (bit per layer)
  Vec4 rect{0, 0, 1, 1};       // viewport: x, y, width, height as fractions of the screen
  std::string targetTexture;   // a render target's name; empty: the screen

  // The enabled camera on an active object tagged "MainCamera", else the
  // first enabled camera; null when there is none.
  static Camera* Main();
  // Every enabled camera on an active object, in drawing order (depth, then enabling order).
  static std::vector<Camera*> AllCameras();

  Vec4 PixelRect() const;        // the viewport in screen pixels: x, y, width, height
  float Aspect() const;          // viewport width over height

  Mat4 ViewMatrix() const;        // world to camera space (+z ahead)
  Mat4 ProjectionMatrix() const;  // camera space to OpenGL clip space
  Mat4 ViewProjection() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y in 0..1 of the viewport
  // The world point at screen point (x, y) that lies screen.z ahead of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
  };
  Ray ScreenPointToRay(const Vec2& screen) const;  // from the near plane through the point

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
