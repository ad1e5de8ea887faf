// The one place where our left-handed world (x right, y up, z forward) meets
// OpenGL's right-handed clip space, and the screen-pixel projection of canvases.
#pragma once
#include "engine/core/Math.h"

namespace engine::render {

// World to camera space: the camera at position, looking along its +z.
Mat4 ViewMatrix(const Vec3& position, const Quat& rotation);
// Camera space (+z ahead) to OpenGL clip space (-z ahead, depth -1..1):
// a vertical field of view in degrees, width over height, near and far planes.
Mat4 PerspectiveGL(float fovYDegrees, float aspect, float nearPlane, float farPlane);
// Screen pixels (origin bottom-left, y up) to OpenGL clip space.
Mat4 ScreenOrthoGL(float width, float height);
// Where a world point lands in screen pixels for a view-projection made of
// the two above; z is the distance ahead of the camera (negative behind it).
Vec3 ProjectToScreen(const Mat4& viewProjection, const Vec3& world, float width, float height);

}  // namespace engine::render
