// The ending camera check's verdict on one frame: a character 1.7 high with a
// camera 5 units behind her on a portrait screen, and what goes wrong when the
// camera turns away, she slides out of the picture, the camera stands inside
// her, or a wall stands between them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>
#include <string>

#include "app/EndingCameraCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

namespace app {
namespace {

using engine::Vec3;
using Fault = EndingCameraCheck::Fault;

// Holds one camera and a figure of two parts. A test calls Build, places both and then asks Judge
// for the verdict.
class EndingCameraCheckTest : public engine::test::SceneFixture {
 protected:
  // This is not SetUp because the table test builds a new scene for each case. It has to run
  // before Judge, which follows both pointers.
  void Build() {
    engine::Screen::SetSize(1080, 2340);
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 45;
    camera->nearClipPlane = 0.3f;
    body = engine::GameObject::Create("Model");
    Part("torso", "Capsule", {0, 0.85f, 0}, {0.5f, 0.6f, 0.4f});
    // The top of the head is at 1.5 + 0.4 / 2 = 1.7.
    Part("face", "Sphere", {0, 1.5f, 0}, {0.4f, 0.4f, 0.4f});
  }
  // Parts hang under the body, so their places are offsets from it and moving the body carries
  // them along.
  void Part(const std::string& name, const std::string& mesh, Vec3 at, Vec3 size) {
    engine::GameObject* part = engine::GameObject::Create(name, body->GetTransform());
    part->GetTransform()->SetLocalPosition(at);
    part->GetTransform()->SetLocalScale(size);
    part->AddComponent<engine::MeshRenderer>()->mesh = mesh;
  }
  // A wall has no parent, so its place is in world space and does not follow the figure. An alpha
  // below 1 makes it see-through.
  static engine::MeshRenderer* Wall(const std::string& name, Vec3 at, Vec3 size, float alpha = 1) {
    engine::GameObject* wall = engine::GameObject::Create(name);
    wall->GetTransform()->SetPosition(at);
    wall->GetTransform()->SetLocalScale(size);
    auto* renderer = wall->AddComponent<engine::MeshRenderer>();
    renderer->SetColour({0.5f, 0.5f, 0.5f, alpha});
    return renderer;
  }
  // The points to be seen are taken from the body's position alone, not its rotation. The flag is
  // true for head and chest and false for the hips, whose hiding is put up with, as the case of
  // the step shows.
  EndingCameraCheck::Verdict Judge() const {
    const Vec3 at = body->GetTransform()->Position();
    return EndingCameraCheck::Judge(*camera, *body,
                                    {{"head", at + Vec3(0, 1.5f, 0), true},
                                     {"chest", at + Vec3(0, 1.1f, 0), true},
                                     {"hips", at + Vec3(0, 0.8f, 0), false}});
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* body = nullptr;
};

// Cut means partly outside the picture and OffScreen wholly outside. At 5 units the picture
// reaches 5 * tan(22.5 degrees) * 1080 / 2340, about 0.96, to each side. With her at x = 1.05 the
// torso spans 0.80 to 1.30 and is cut; at x = 4 nothing of her is left inside. For the near plane
// the camera is at z = -0.35 and the torso's front at -0.2, so 0.15 lies between them, less than
// the near clip distance of 0.3.
TEST_F(EndingCameraCheckTest, NamesEveryWayTheCameraLosesHer) {
  struct Case {
    const char* what;
    Vec3 eye;
    Vec3 eyeAngles;
    Vec3 her;
    Fault fault;
    // Without a place no wall is built. The step's top is at y = 1: the line from the eye to the
    // hips passes it at about 0.88 and is blocked, the line to the chest at about 1.15 and is
    // clear.
    std::optional<Vec3> wallAt{};
    Vec3 wallSize{0};
    float wallAlpha = 1;
    std::string detail{};
  } cases[] = {
      {"framed from behind", {0, 1.5f, -5}, {0, 0, 0}, {0, 0, 0}, Fault::None},
      {"the camera looks away", {0, 1.5f, -5}, {0, 180, 0}, {0, 0, 0}, Fault::OffScreen},
      {"she stands beside the picture", {0, 1.5f, -5}, {0, 0, 0}, {4, 0, 0}, Fault::OffScreen},
      {"her shoulder past the right edge", {0, 1.5f, -5}, {0, 0, 0}, {1.05f, 0, 0}, Fault::Cut, {}, Vec3(0), 1,
       "past the right"},
      {"her head past the top", {0, 0.8f, -2.5f}, {15, 0, 0}, {0, 0, 0}, Fault::Cut, {}, Vec3(0), 1, "past the top"},
      {"the camera inside her", {0, 1.0f, -0.35f}, {0, 0, 0}, {0, 0, 0}, Fault::NearPlane},
      {"a wall between them", {0, 1.5f, -5}, {0, 0, 0}, {0, 0, 0}, Fault::Hidden, Vec3(0, 1.5f, -2),
       Vec3(4, 4, 0.2f), 1, "(head) by Wall"},
      {"a pane of glow between them", {0, 1.5f, -5}, {0, 0, 0}, {0, 0, 0}, Fault::None, Vec3(0, 1.5f, -2),
       Vec3(4, 4, 0.2f), 0.3f},
      {"a step hides only her hips", {0, 1.5f, -5}, {0, 0, 0}, {0, 0, 0}, Fault::None, Vec3(0, 0.5f, -0.6f),
       Vec3(4, 1, 0.1f)},
      {"a wall behind her hides nothing", {0, 1.5f, -5}, {0, 0, 0}, {0, 0, 0}, Fault::None, Vec3(0, 1.5f, 2),
       Vec3(8, 8, 0.2f)},
  };
  for (const Case& c : cases) {
    // The last case's objects have to go first, or its wall would still stand in this one.
    Reset();
    Build();
    camera->GetTransform()->SetPosition(c.eye);
    camera->GetTransform()->SetEulerAngles(c.eyeAngles);
    body->GetTransform()->SetPosition(c.her);
    if (c.wallAt) Wall("Wall", *c.wallAt, c.wallSize, c.wallAlpha);
    const EndingCameraCheck::Verdict verdict = Judge();
    // Names are compared instead of enum values so that a failure prints words; the std::string
    // makes it a comparison of text, not of pointers.
    EXPECT_EQ(EndingCameraCheck::FaultName(verdict.fault), std::string(EndingCameraCheck::FaultName(c.fault)))
        << c.what << ": " << verdict.detail;
    // An empty detail in the table means that the text is not checked.
    if (!c.detail.empty()) {
      EXPECT_EQ(verdict.detail, c.detail) << c.what;
    }
  }
}

TEST_F(EndingCameraCheckTest, AHiddenOrShrunkPartIsNotHerOutline) {
  Build();
  camera->GetTransform()->SetPosition({0, 1.5f, -5});
  // Wings grown to nothing and a part switched off stick out of the picture
  // yet are not drawn, so they cut nothing.
  Part("wing", "Box", {4, 1.2f, 0}, {0, 0, 0});
  // The trident spans y = 5.5 to 6.5, far above the top of the picture, which is near 3.6 at this
  // distance.
  Part("trident", "Box", {0, 6, 0}, {0.1f, 1, 0.1f});
  body->GetTransform()->Find("trident")->GetGameObject()->SetActive(false);
  EXPECT_EQ(Judge().fault, Fault::None) << Judge().detail;
  body->GetTransform()->Find("trident")->GetGameObject()->SetActive(true);
  // Switching the same part on brings the cut, so the clean verdict before came from its being off
  // and not from its place.
  EXPECT_EQ(Judge().fault, Fault::Cut);
}

// The sad ending's last three seconds lift her out through the top (heaven)
// or sink her out through the bottom (hell): only that exit, and only then,
// is no lost frame.
TEST(EndingCameraCheckSummaryTest, OnlyTheSadEndingsLeaveMayLoseHerAndOnlyThroughItsEdge) {
  using Verdict = EndingCameraCheck::Verdict;
  const Verdict top{Fault::Cut, "past the top", 0.4f}, bottom{Fault::Cut, "past the bottom", 0.4f};
  // The first is allowed in a leave, since she ends up wholly outside; the second is a fault at
  // any time.
  const Verdict gone{Fault::OffScreen, "outside the picture"}, near{Fault::NearPlane, "Model/face"};
  struct Case {
    const char* ending;
    Verdict early, late;  // at 1 s, and in the last second of a 5 s ending
    int failed;
  } cases[] = {
      {"sad-heaven", {}, top, 0},      {"sad-heaven", {}, gone, 0},      {"sad-hell", {}, bottom, 0},
      {"sad-heaven", top, {}, 1},      {"sad-heaven", {}, bottom, 1},    {"sad-hell", {}, top, 1},
      {"sad-hell", {}, near, 1},       {"heaven-gate", {}, gone, 1},     {"bonus-hell", {}, top, 1},
  };
  for (const Case& c : cases) {
    std::vector<EndingCameraCheck::Frame> frames;
    // The 51 frames run from 0 to 5 s. Frame 10 is at 1 s, before the last three seconds begin at
    // 2 s, and frame 45 is at 4.5 s, within them. All other frames hold a default verdict, which
    // has no fault.
    for (int i = 0; i <= 50; ++i) {
      const double at = i * 0.1;
      frames.push_back({at, i == 10 ? c.early : i == 45 ? c.late : Verdict{}});
    }
    const EndingCameraCheck::Summary summary = EndingCameraCheck::Summarise(frames, c.ending);
    EXPECT_EQ(summary.failed, c.failed) << c.ending << " " << EndingCameraCheck::FaultName(c.early.fault) << " then "
                                        << EndingCameraCheck::FaultName(c.late.fault) << " " << c.late.detail;
    // Each case has at most one bad frame with good ones around it, so every failed frame is a run
    // of its own.
    EXPECT_EQ(summary.runs.size(), static_cast<size_t>(c.failed)) << c.ending;
  }
}

}  // namespace
}  // namespace app
