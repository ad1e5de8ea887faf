/*
 * Checks how a camera maps world points to screen pixels and back, which camera counts as the main
 * one, and how a template fills its fields. The fixture fixes the screen at 1080 x 1920 so that
 * expected pixels can be worked out by hand. It empties the world before and after each test,
 * because Main and AllCameras look at the cameras that exist there and one left behind would
 * change their answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/template/ComponentRegistry.h"

namespace {

using namespace engine;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override { World::Get().Clear(); }

  // The default tag keeps a camera from being taken as the tagged main one.
  static Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, APointAheadLandsAtTheCentreAndOneToTheRightRightOfIt) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->GetTransform()->SetPosition({0, 2, -5});
  // At 10 units ahead, the view is 2 * 10 * tan(30°) high and 0.5625 times that wide.
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Case {
    const char* what;
    Vec3 world;
    Vec3 screen;
  };
  // Pixels start at the bottom left with y upwards, so the top edge is 1920; z is the distance
  // ahead in world units. Half way to the right edge is 540 + 270 = 810.
  const Case cases[] = {
      {"straight ahead", {0, 2, 5}, {540, 960, 10}},
      {"half way to the right edge", {halfWidth / 2, 2, 5}, {810, 960, 10}},
      {"on the right edge", {halfWidth, 2, 5}, {1080, 960, 10}},
      {"on the top edge", {0, 2 + halfHeight, 5}, {540, 1920, 10}},
      {"below and left", {-halfWidth, 2 - halfHeight / 2, 5}, {0, 480, 10}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.what);
    // Feeding the expected pixel back must return the world point, which shows that the two
    // conversions are inverses.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
  }
}

TEST_F(CameraTest, ATurnedCameraLooksAlongItsOwnForward) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  camera->GetTransform()->SetEulerAngles({0, 90, 0});  // a positive yaw turns +z towards +x
  ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {540, 960, 10}, 1e-2f, "ahead after the turn");
  EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 540.0f);  // and -z is now on its right
  Camera::Ray ray = camera->ScreenPointToRay({540, 960});
  ExpectNear(ray.direction, {1, 0, 0}, 1e-5f, "ray through the centre");
  // Pitching down by 23.862 degrees puts a point below the horizon at the centre.
  camera->GetTransform()->SetEulerAngles({23.862f, 0, 0});
  // At 10 units ahead this is about 4.42 below the camera, exactly on its line of sight, so it
  // must land at 540, 960.
  Vec3 below = {0, -std::tan(glm::radians(23.862f)) * 10, 10};
  EXPECT_NEAR(camera->WorldToScreenPoint(below).x, 540, 1e-2f);
  EXPECT_NEAR(camera->WorldToScreenPoint(below).y, 960, 1e-2f);
}

TEST_F(CameraTest, TheFieldOfViewNarrowsTheView) {
  Camera* camera = MakeCamera("Main Camera", "MainCamera");
  float wide = camera->WorldToScreenPoint({1, 0, 10}).x;
  // Going from 60 to 63 degrees moves the point from about x = 706 to about 697.
  camera->fieldOfView = 63;
  float wider = camera->WorldToScreenPoint({1, 0, 10}).x;
  EXPECT_LT(wider, wide);  // a wider view shows the same point nearer the centre
  EXPECT_GT(wider, 540.0f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* shop = MakeCamera("ShopCamera");
  EXPECT_EQ(Camera::Main(), shop);
  Camera* main = MakeCamera("Main Camera", "MainCamera");
  EXPECT_EQ(Camera::Main(), main);
  // An inactive camera is passed over even when it has the tag, so the untagged one takes its
  // place.
  main->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), shop);
  main->GetGameObject()->SetActive(true);
  shop->depth = -1;
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{shop, main}));
}

TEST_F(CameraTest, ATemplateSetsTheFieldsByName) {
  Camera* camera = MakeCamera("Main Camera");
  const ComponentType* type = ComponentRegistry::Find("Camera");
  ASSERT_NE(type, nullptr);
  ComponentRegistry::ReadFields(*type, *camera,
                                nlohmann::json::parse(R"({"fieldOfView": 63, "clearFlags": "SolidColor", "depth": 2})"));
  EXPECT_EQ(camera->fieldOfView, 63);
  // The flag is given by name in the JSON and must be written back by name too, not as a number.
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(ComponentRegistry::WriteFields(*type, *camera)["clearFlags"], "SolidColor");
}

}  // namespace
