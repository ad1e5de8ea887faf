/*
 * Checks where world points land on the screen once they pass through the projection and view
 * matrices, or through a camera. The matrix tests call the render functions directly and work out
 * expected pixels from simple geometry, so they need no scene. The last test builds a real camera
 * on the fixture and holds its answer against the same matrices, which ties the camera to the
 * convention the other tests pin down.
 */
#include <gtest/gtest.h>

#include "engine/render/Projection.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

struct ProjectionCase {
  const char* what;
  Vec3 cameraEuler;  // degrees
  Vec3 world;
  // Where the point lands, relative to the screen's centre: -1 left/below, 0 on the centre line, 1 right/above.
  int side, height;
  bool ahead;
};

// The camera stands at the origin; the screen is 1000 x 500.
const ProjectionCase CASES[] = {
    {"straight ahead is the centre", {0, 0, 0}, {0, 0, 5}, 0, 0, true},
    {"+x is to the right", {0, 0, 0}, {2, 0, 5}, 1, 0, true},
    {"+y is up", {0, 0, 0}, {0, 2, 5}, 0, 1, true},
    {"-z is behind", {0, 0, 0}, {0, 0, -5}, 0, 0, false},
    {"a positive yaw turns the view to the right: +x is now ahead", {0, 90, 0}, {5, 0, 0}, 0, 0, true},
    {"after a yaw of 90, +z is to the left", {0, 90, 0}, {1, 0, 5}, -1, 0, true},
    {"a positive pitch looks down: the ground ahead rises to the centre", {45, 0, 0}, {0, -5, 5}, 0, 0, true},
    {"rolled by a positive angle, a point to the right sits below the centre line", {0, 0, 30}, {2, 0, 5}, 1, -1, true},
};

TEST(ProjectionTest, TheLeftHandedWorldLandsOnTheScreenAsSeenFromBehindTheCamera) {
  for (const ProjectionCase& c : CASES) {
    // The view matrix stands on the right because it acts on the point first. The aspect of 2 has
    // to match the 1000 x 500 screen passed below.
    const Mat4 vp = render::PerspectiveGL(60, 2, 0.3f, 100) * render::ViewMatrix({0, 0, 0}, math::Euler(c.cameraEuler));
    const Vec3 p = render::ProjectToScreen(vp, c.world, 1000, 500);
    EXPECT_EQ(p.z > 0, c.ahead) << c.what;
    // Behind the camera only the sign of z is checked, so side and height are not compared for
    // such a case.
    if (!c.ahead) continue;
    // The band of half a pixel absorbs float rounding, for instance from a yaw of 90 degrees. The
    // +x case clears it by far: it lands near x = 673, 173 pixels right of the centre.
    auto sign = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
    EXPECT_EQ(sign(p.x - 500), c.side) << c.what << " x=" << p.x;
    EXPECT_EQ(sign(p.y - 250), c.height) << c.what << " y=" << p.y;
  }
}

TEST(ProjectionTest, DepthGrowsWithDistanceAndTheNearAndFarPlanesMapToTheClipRange) {
  const Mat4 proj = render::PerspectiveGL(60, 1, 0.5f, 50);
  // The points lie on the view axis, and no view matrix is needed since the camera already looks
  // along +z.
  auto ndcZ = [&](float z) {
    Vec4 c = proj * Vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(0.5f), -1, 1e-5f);
  EXPECT_NEAR(ndcZ(50), 1, 1e-4f);
  // Depth is not linear in distance: with these planes it is about 0.515 at 2 and 0.683 at 3.
  EXPECT_LT(ndcZ(2), ndcZ(3));
}

TEST(ProjectionTest, TheFieldOfViewIsVerticalAndTheAspectWidensIt) {
  // A point at 30 degrees up, 60 degree field: the top edge of the screen.
  const Mat4 vp = render::PerspectiveGL(60, 2, 0.3f, 100);
  // tan 30 is about 0.577, so at distance 10 the top edge is 5.77 up and, with an aspect of 2, the
  // right edge is 11.55 across.
  const float t = std::tan(glm::radians(30.0f));
  EXPECT_NEAR(render::ProjectToScreen(vp, {0, t * 10, 10}, 1000, 500).y, 500, 0.01f);
  EXPECT_NEAR(render::ProjectToScreen(vp, {2 * t * 10, 0, 10}, 1000, 500).x, 1000, 0.01f);
}

TEST(ProjectionTest, ScreenPixelsMapOntoTheWholeClipSquare) {
  const Mat4 ortho = render::ScreenOrthoGL(1080, 1920);
  // Taking x and y without dividing by w works because an orthographic matrix leaves w at 1.
  EXPECT_EQ(Vec2(ortho * Vec4(0, 0, 0, 1)), Vec2(-1, -1));  // bottom-left corner
  EXPECT_EQ(Vec2(ortho * Vec4(1080, 1920, 0, 1)), Vec2(1, 1));
}

class CameraProjectionTest : public RenderFixture {};

TEST_F(CameraProjectionTest, TheCameraProjectsWithTheSameConventionTheRendererDrawsWith) {
  // The matrix below uses 1080 / 2340 as its aspect, so the screen must have this size before the
  // camera projects; the fixture leaves it at 1080 x 1920.
  Screen::SetSize(1080, 2340);
  Camera* camera = MakeCamera(Color::Black());
  camera->GetTransform()->SetPosition({0, 5, -7});
  camera->GetTransform()->SetEulerAngles({24, 0, 0});
  const Vec3 world(1.5f, 0.5f, 6);
  const Mat4 drawn = render::PerspectiveGL(camera->fieldOfView, 1080.0f / 2340.0f, camera->nearClipPlane,
                                           camera->farClipPlane) *
                     render::ViewMatrix({0, 5, -7}, math::Euler({24, 0, 0}));
  const Vec3 expected = render::ProjectToScreen(drawn, world, 1080, 2340);
  const Vec3 got = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(got.x, expected.x, 0.01f);
  EXPECT_NEAR(got.y, expected.y, 0.01f);
  EXPECT_NEAR(got.z, expected.z, 0.001f);
}

}  // namespace
}  // namespace rendertest
