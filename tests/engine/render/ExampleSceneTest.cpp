/*
 * Loads the example scene and checks that it holds a camera, a light, fog and sky, the six mesh
 * shapes, particles, both kinds of text and a filled image, then builds its canvases without a
 * single log line.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/CanvasDraw.h"
#include "engine/template/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

class ExampleSceneTest : public RenderFixture {};

TEST_F(ExampleSceneTest, TheExampleSceneLoadsCleanlyWithOneOfEachKindOfDrawnThing) {
  // Created before the load so that lines logged by loading are captured too.
  LogCapture log;
  ASSERT_TRUE(Scenes::Load("Scene/Example"));
  for (const auto& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;

  ASSERT_TRUE(Camera::Main());
  ASSERT_TRUE(Light::Main());
  RenderSettings* settings = RenderSettings::Active();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->fog);
  ASSERT_TRUE(settings->GetSkyMaterial());
  EXPECT_EQ(settings->GetSkyMaterial()->name, "tiankong");

  // A set, so several renderers of one shape count once and an unexpected shape fails the
  // comparison.
  std::set<std::string> shapes;
  for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
    ASSERT_TRUE(r->GetMesh()) << r->Name();
    ASSERT_TRUE(r->GetMaterial()) << r->Name() << " has no material " << r->material;
    shapes.insert(r->mesh);
  }
  EXPECT_EQ(shapes, (std::set<std::string>{"Box", "Capsule", "Cone", "Cylinder", "Plane", "Sphere"}));
  EXPECT_FALSE(GameObject::FindObjectsOfType<ParticleSystem>().empty());
  EXPECT_FALSE(GameObject::FindObjectsOfType<ui::TextMesh3D>().empty());
  EXPECT_FALSE(GameObject::FindObjectsOfType<ui::Text>().empty());
  bool filled = false;
  for (ui::Image* image : GameObject::FindObjectsOfType<ui::Image>()) filled = filled || image->type == ui::ImageType::Filled;
  EXPECT_TRUE(filled) << "a filled image";

  render::DrawList canvas;
  render::BuildCanvases(canvas);
  EXPECT_GT(canvas.TriangleCount(), 40);
  // The capture still holds everything since the load, so a line logged there is reported here a
  // second time.
  for (const auto& line : log.Lines()) ADD_FAILURE() << "logged while drawing: " << line.text;
}

}  // namespace
}  // namespace rendertest
