/*
 * Checks where RectTransform puts an element on the screen and how its anchored position follows
 * the Transform on the same object. The tests build small hierarchies with the fixture helpers and
 * compare the results with figures worked out by hand, y counting upwards from the bottom. The
 * canvases scale by width alone against 1080 x 1920, so a taller screen adds canvas height and
 * leaves the scale at 1. Screen size is global state, which several tests change after building to
 * see that the rects follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/template/ComponentRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class RectTransformTest : public UiFixture {};

// Both screens are 1080 wide, so the canvas scale is 1 on either and canvas units equal screen
// pixels.
struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  UiRect at1080x1920;  // screen pixels
  UiRect at1080x2340;
};

// The pivot lands at the anchor point plus the position, and the rect is laid around it. Top-left
// case: the pivot is at 1920 - 30 = 1890 and the lower edge at 1890 - 120 = 1770. Between
// stretched anchors sizeDelta is added to their span: the bottom bar is 1080 - 100 = 980 wide and
// starts at 540 - 490 = 50.
const PlacementCase PLACEMENTS[] = {
    {"centred, moved right and up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100},
     {540, 960, 200, 100}, {540, 1170, 200, 100}},
    {"top-left corner, pivot at its own top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120},
     {20, 1770, 300, 120}, {20, 2190, 300, 120}},
    {"right edge, pivot on its right side", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 100},
     {970, 910, 100, 100}, {970, 1120, 100, 100}},
    {"stretched over the whole canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920},
     {0, 0, 1080, 2340}},
    {"stretched along the bottom with a margin", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 200},
     {50, 40, 980, 200}, {50, 40, 980, 200}},
    {"stretched, off-centre pivot and inset", {0, 0}, {1, 1}, {0, 0}, {30, 60}, {-60, -120},
     {30, 60, 1020, 1800}, {30, 60, 1020, 2220}},
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectOnTwoScreenSizes) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  for (const PlacementCase& c : PLACEMENTS) {
    // The case before left the screen 2340 high, so the size is set back first.
    Screen::SetSize(1080, 1920);
    GameObject* go = MakeRect(c.name, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    ExpectRect(RT(go)->ScreenRect(), c.at1080x1920, std::string(c.name) + " at 1080x1920");
    Screen::SetSize(1080, 2340);
    ExpectRect(RT(go)->ScreenRect(), c.at1080x2340, std::string(c.name) + " at 1080x2340");
    // The anchored position is what stays when the screen changes.
    EXPECT_EQ(RT(go)->AnchoredPosition(), c.position) << c.name;
  }
}

// Offset and size both shrink in screen pixels: the lower edge is 960 - 30 * 0.5 - 120 * 0.5 =
// 885. Size() is in canvas units and keeps the reference resolution.
TEST_F(RectTransformTest, AHalfSizedScreenScalesTheCanvasByAHalf) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* go = MakeRect("corner", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120});
  Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
  ExpectRect(RT(go)->ScreenRect(), {10, 885, 150, 60}, "corner at 540x960");
  EXPECT_EQ(canvas->GetComponent<Canvas>()->Size(), Vec2(1080, 1920));
}

TEST_F(RectTransformTest, NestedRectsMeasureFromTheirParentsRect) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* window = MakeFull("Win_Test", canvas);
  GameObject* panel = MakeRect("panel", window, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400});
  GameObject* inset = MakeRect("inset", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  GameObject* badge = MakeRect("badge", panel, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  ExpectRect(RT(panel)->ScreenRect(), {680, 1520, 400, 400}, "panel");
  ExpectRect(RT(inset)->ScreenRect(), {700, 1540, 360, 360}, "inset");
  ExpectRect(RT(badge)->ScreenRect(), {690, 1530, 50, 50}, "badge");
  // Scaling the panel about its pivot (its top-right corner) scales what is inside.
  panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
  // The pivot is at (1080, 1920). The inset's left and lower edges were 380 away from it and are
  // now 190 away, which gives 890 and 1730.
  ExpectRect(RT(inset)->ScreenRect(), {890, 1730, 180, 180}, "inset of the half-sized panel");
}

// Local positions count from the pivot, here the centre at (540, 960). Plain subtraction works
// only while the canvas scale is 1; at another scale the difference would also have to be divided
// by it.
TEST_F(RectTransformTest, AScreenPointMinusHalfTheScreenIsTheCanvasPositionAtTheReferenceSize) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* window = MakeFull("Win_BattleWindow", canvas);
  const Vec2 points[] = {{540, 960}, {0, 0}, {1080, 1920}, {123, 1700}, {1000, 37}};
  for (Vec2 p : points) {
    Vec2 local;
    ASSERT_TRUE(RT(canvas)->ScreenPointToLocal(p, local));
    EXPECT_NEAR(local.x, p.x - 540, 1e-3f);
    EXPECT_NEAR(local.y, p.y - 960, 1e-3f);
    // The other way round, as a flying coin is placed: a local position of
    // (screen point - half the screen) under the window is that screen point.
    GameObject* coin = MakeRect("Coin", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    coin->GetTransform()->SetLocalPosition({p.x - 540, p.y - 960, 0});
    Vec3 world = coin->GetTransform()->Position();
    EXPECT_NEAR(world.x, p.x, 1e-3f);
    EXPECT_NEAR(world.y, p.y, 1e-3f);
    Vec2 centre = RT(coin)->ScreenRect().Center();
    EXPECT_NEAR(centre.x, p.x, 1e-3f);
    EXPECT_NEAR(centre.y, p.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  GameObject* counter = MakeRect("imgCoinBg", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120});
  Transform* t = counter->GetTransform();
  EXPECT_EQ(t->LocalPosition(), Vec3(-520, 930, 0));  // the pivot relative to the canvas centre

  // The pivot is now -500 + 540 = 40 right of the left edge and 960 - 900 = 60 below the top. The
  // z of 5 plays no part in the anchored position.
  t->SetLocalPosition({-500, 900, 5});  // as a tween would
  EXPECT_EQ(RT(counter)->AnchoredPosition(), Vec2(40, -60));
  t->SetPosition({100, 1800, 0});  // world position is screen pixels
  EXPECT_EQ(RT(counter)->AnchoredPosition(), Vec2(100, -120));

  RT(counter)->SetAnchoredPosition(RT(counter)->AnchoredPosition() + Vec2(0, -88));
  EXPECT_EQ(t->Position(), Vec3(100, 1712, 0));
}

// The screen changes before the move, so the rect has to come from the new parent and not from the
// layout at creation: the lower edge is 2340 - 10 - 50 = 2280.
TEST_F(RectTransformTest, ReparentingUnderACanvasKeepsTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  // A window is made away from the canvases, then sorted into one.
  GameObject* window = GameObject::Create("Win_Test");
  window->AddComponent<RectTransform>()->SetAnchorMax({1, 1});
  window->GetComponent<RectTransform>()->SetAnchorMin({0, 0});
  window->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  GameObject* top = MakeRect("top", window, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 50});
  Screen::SetSize(1080, 2340);
  window->GetTransform()->SetParent(canvas->GetTransform(), false);
  ExpectRect(RT(top)->ScreenRect(), {440, 2280, 200, 50}, "top after re-parenting");
  EXPECT_EQ(RT(top)->AnchoredPosition(), Vec2(0, -10));
}

TEST_F(RectTransformTest, ATemplatesFieldsPlaceTheElementWhateverTheirOrder) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  const ComponentType* type = ComponentRegistry::Find("RectTransform");
  ASSERT_NE(type, nullptr);
  GameObject* go = GameObject::Create("btnStart", canvas->GetTransform());
  auto* rt = go->AddComponent<RectTransform>();
  ComponentRegistry::ReadFields(*type, *rt, nlohmann::json::parse(R"({
      "anchoredPosition": [20, -30], "anchorMin": [0, 1], "anchorMax": [0, 1],
      "pivot": [0, 1], "sizeDelta": [300, 120]})"));
  ExpectRect(rt->ScreenRect(), {20, 1770, 300, 120}, "btnStart");
  // nlohmann::json compares numbers by value, so a float 20.0 written back equals the integer 20
  // parsed here.
  EXPECT_EQ(ComponentRegistry::WriteFields(*type, *rt)["anchoredPosition"], nlohmann::json::parse("[20, -30]"));
}

// With no canvas above it, a fully stretched element takes the screen size that the fixture set.
TEST_F(RectTransformTest, AnElementOutsideAnyCanvasMeasuresTheScreen) {
  GameObject* loose = GameObject::Create("loose");
  auto* rt = loose->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  EXPECT_EQ(rt->Size(), Vec2(1080, 1920));
}

}  // namespace
}  // namespace uitest
