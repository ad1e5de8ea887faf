#include "engine/render/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

Mat4 ViewMatrix(const Vec3& position, const Quat& rotation) {
  Mat4 camera = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(camera);
}

Mat4 PerspectiveGL(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // The left-handed projection maps +z ahead into OpenGL's depth range, which
  // is the same as mirroring z and using the usual right-handed one.
  return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Mat4 ScreenOrthoGL(float width, float height) { return glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f); }

Vec3 ProjectToScreen(const Mat4& viewProjection, const Vec3& world, float width, float height) {
  Vec4 clip = viewProjection * Vec4(world, 1);
  float w = clip.w;
  if (std::abs(w) < 1e-8f) w = 1e-8f;
  Vec3 ndc = Vec3(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, clip.w};
}

}  // namespace engine::render
