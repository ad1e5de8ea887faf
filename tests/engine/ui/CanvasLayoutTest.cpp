// Layout walks a canvas top-down, handing each element its parent's rect; a
// change anywhere up the chain must reach the elements below on the next layout,
// also when the walk is skipped for a scene that has not changed since the last.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class CanvasLayoutTest : public UiFixture {};

Vec2 World(GameObject* go) { return Vec2(go->GetTransform()->Position()); }

void ExpectAt(GameObject* go, Vec2 expected, const std::string& step) {
  EXPECT_NEAR(World(go).x, expected.x, 1e-3f) << go->Name() << " after " << step;
  EXPECT_NEAR(World(go).y, expected.y, 1e-3f) << go->Name() << " after " << step;
}

TEST_F(CanvasLayoutTest, ChangesUpTheChainMoveTheElementsBelowOnTheNextLayout) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* window = MakeFull("Win_Test", canvas);
  // The panel's top-right corner at the window's; the badge at the panel's bottom-left.
  GameObject* panel = MakeRect("panel", window, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400});
  GameObject* badge = MakeRect("badge", panel, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50});
  // An object without a rect measures as the canvas: the pin sits half a canvas
  // right of and below the panel's pivot.
  GameObject* holder = GameObject::Create("holder", panel->GetTransform());
  GameObject* pin = MakeRect("pin", holder, {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Canvas* layout = canvas->GetComponent<Canvas>();

  struct Step {
    const char* what;
    void (*change)(GameObject* window, GameObject* panel);
    Vec2 badge, pin;
  };
  const Step steps[] = {
      {"the first layout", [](GameObject*, GameObject*) {}, {690, 1540}, {1620, 960}},
      {"the window shrank to the bottom-left quarter",
       [](GameObject* w, GameObject*) { RT(w)->SetAnchorMax({0.5f, 0.5f}); }, {150, 580}, {1080, 0}},
      {"the panel was anchored to the window's bottom-left",
       [](GameObject*, GameObject* p) {
         RT(p)->SetAnchorMin({0, 0});
         RT(p)->SetAnchorMax({0, 0});
       },
       {-390, -380}, {540, -960}},
      {"the panel was moved right from outside",
       [](GameObject*, GameObject* p) {
         p->GetTransform()->SetLocalPosition(p->GetTransform()->LocalPosition() + Vec3(100, 0, 0));
       },
       {-290, -380}, {640, -960}},
      {"the screen grew taller", [](GameObject*, GameObject*) { Screen::SetSize(1080, 2340); }, {-290, -380},
       {640, -1170}},
      {"the panel grew down and left from its top-right corner",
       [](GameObject*, GameObject* p) { RT(p)->SetSizeDelta({600, 600}); }, {-490, -580}, {640, -1170}},
      // Keeping its local pose, the badge is measured against the canvas now.
      {"the badge was moved under the holder",
       [](GameObject*, GameObject* p) {
         p->GetTransform()->Find("badge")->SetParent(p->GetTransform()->Find("holder"), false);
       },
       {-430, -1150}, {640, -1170}},
      {"nothing changed", [](GameObject*, GameObject*) {}, {-430, -1150}, {640, -1170}},
      // The same screen, another scale: only the canvas's measures tell.
      {"the canvas was matched to the screen's height",
       [](GameObject*, GameObject* p) {
         p->GetTransform()->Root()->GetGameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
       },
       {-405.9375f, -1145.625f}, {661.875f, -1170}},
  };
  for (const Step& step : steps) {
    step.change(window, panel);
    layout->Layout();
    ExpectAt(badge, step.badge, step.what);
    ExpectAt(pin, step.pin, step.what);
  }
  // The move from outside became the panel's anchored position and was kept.
  EXPECT_EQ(RT(panel)->AnchoredPosition(), Vec2(100, 0));
  EXPECT_EQ(RT(badge)->AnchoredPosition(), Vec2(10, 20));
}

// The layout of every frame does the same as a layout asked for.
TEST_F(CanvasLayoutTest, TheFramesLayoutFollowsAMeasureSetBetweenFrames) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* panel = MakeRect("panel", canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400});
  GameObject* badge = MakeRect("badge", panel, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50});
  FrameLoop::Get().Tick(1.0f / 60);
  FrameLoop::Get().Tick(1.0f / 60);
  ExpectAt(badge, {690, 1540}, "two frames");
  RT(panel)->SetSizeDelta({200, 200});
  FrameLoop::Get().Tick(1.0f / 60);
  ExpectAt(badge, {890, 1740}, "the frame after the panel shrank");
}

TEST_F(CanvasLayoutTest, AHiddenElementWaitsAndCatchesUpWhenShown) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* panel = MakeRect("panel", canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400});
  GameObject* badge = MakeRect("badge", panel, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50});
  Canvas* layout = canvas->GetComponent<Canvas>();
  layout->Layout();
  ExpectAt(badge, {690, 1540}, "the first layout");

  panel->SetActive(false);
  RT(panel)->SetSizeDelta({200, 200});
  layout->Layout();
  EXPECT_NEAR(badge->GetTransform()->LocalPosition().x, -390, 1e-3f) << "a hidden element is not laid out";

  panel->SetActive(true);
  layout->Layout();
  ExpectAt(badge, {890, 1740}, "shown again");
}

// One scaler asked again after each change of what its factor depends on
// answers as a scaler made for the new values does.
TEST_F(CanvasLayoutTest, AScalerAnswersAfreshWhenTheScreenOrItsSettingsChange) {
  struct Step {
    const char* what;
    void (*change)(CanvasScaler& s, Vec2& screen);
  };
  const Step steps[] = {
      {"the first question", [](CanvasScaler&, Vec2&) {}},
      {"the same again", [](CanvasScaler&, Vec2&) {}},
      {"a wider screen", [](CanvasScaler&, Vec2& screen) { screen.x = 1440; }},
      {"matched by height", [](CanvasScaler& s, Vec2&) { s.matchWidthOrHeight = 1; }},
      {"a taller screen", [](CanvasScaler&, Vec2& screen) { screen.y = 2340; }},
      {"another reference", [](CanvasScaler& s, Vec2&) { s.referenceResolution = {720, 1280}; }},
      {"blended half way", [](CanvasScaler& s, Vec2&) { s.matchWidthOrHeight = 0.5f; }},
      {"a constant pixel size", [](CanvasScaler& s, Vec2&) {
         s.uiScaleMode = ScaleMode::ConstantPixelSize;
         s.scaleFactor = 2;
       }},
      {"scaled with the screen again", [](CanvasScaler& s, Vec2&) { s.uiScaleMode = ScaleMode::ScaleWithScreenSize; }},
  };
  CanvasScaler& asked = *GameObject::Create("asked")->AddComponent<CanvasScaler>();
  Vec2 screen{1080, 1920};
  for (const Step& step : steps) {
    step.change(asked, screen);
    CanvasScaler& fresh = *GameObject::Create("fresh")->AddComponent<CanvasScaler>();
    fresh.uiScaleMode = asked.uiScaleMode;
    fresh.scaleFactor = asked.scaleFactor;
    fresh.referenceResolution = asked.referenceResolution;
    fresh.matchWidthOrHeight = asked.matchWidthOrHeight;
    EXPECT_EQ(asked.ScaleFactorFor(screen), fresh.ScaleFactorFor(screen)) << step.what;
  }
}

}  // namespace
}  // namespace uitest
