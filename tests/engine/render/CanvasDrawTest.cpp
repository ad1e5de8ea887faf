/*
 * Checks the triangles the engine builds for images, texts, labels in the world and particles, and
 * the line breaking and decoding beneath the texts. The canvas tests set up a small object tree,
 * build a DrawList from it and read the vertices back: six make a quad, and quads lie in drawing
 * order, so a test finds an element by its vertex index. Layout follows the screen size at the
 * time of the build, so a test resizes the screen or edits a component and simply builds again.
 * The fill tests need no scene and measure triangles in a unit square.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine::ui;
using render::DrawList;

// Sums half the absolute cross product of each triangle's edges, so winding does not matter, but
// triangles that overlap count twice. Writing the bound as i + 2 < size keeps an empty list from
// wrapping the unsigned size.
float Area(const std::vector<Vec2>& tris) {
  float area = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = tris[i + 1] - tris[i], b = tris[i + 2] - tris[i];
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// Averages the triangles' centres weighted by area, so the way a shape is cut into triangles does
// not move the result. Without any area it returns zero rather than dividing by it.
Vec2 Centroid(const std::vector<Vec2>& tris) {
  Vec2 sum(0);
  float area = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = tris[i + 1] - tris[i], b = tris[i + 2] - tris[i];
    float w = std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    sum += (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f * w;
    area += w;
  }
  return area > 0 ? sum / area : Vec2(0);
}

// Area and centroid are in the unit square of the image's rect, with y pointing up. A quarter
// filled from the left is the strip from 0 to 0.25, so its area is 0.25 and its centroid (0.125,
// 0.5).
struct FillCase {
  const char* what;
  ImageType type;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float area;
  Vec2 centroid;
};

const FillCase FILLS[] = {
    {"a simple image covers its rect", ImageType::Simple, FillMethod::Horizontal, 0, 0.3f, true, 1, {0.5f, 0.5f}},
    {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, true, 0.25f, {0.125f, 0.5f}},
    {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, true, 0.25f, {0.875f, 0.5f}},
    {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.25f}},
    {"vertical from the top", ImageType::Filled, FillMethod::Vertical, 1, 0.5f, true, 0.5f, {0.5f, 0.75f}},
    {"radial 360 from the top, clockwise: the top-right quarter", ImageType::Filled, FillMethod::Radial360, 2, 0.25f,
     true, 0.25f, {0.75f, 0.75f}},
    {"radial 360 from the top, anticlockwise: the top-left quarter", ImageType::Filled, FillMethod::Radial360, 2,
     0.25f, false, 0.25f, {0.25f, 0.75f}},
    {"radial 360 full", ImageType::Filled, FillMethod::Radial360, 0, 1, true, 1, {0.5f, 0.5f}},
    {"radial 180 about the bottom, half: the left half", ImageType::Filled, FillMethod::Radial180, 0, 0.5f, true, 0.5f,
     {0.25f, 0.5f}},
    {"radial 90 about the bottom-left, full", ImageType::Filled, FillMethod::Radial90, 0, 1, true, 1, {0.5f, 0.5f}},
    {"an empty fill draws nothing", ImageType::Filled, FillMethod::Radial360, 0, 0, true, 0, {0, 0}},
    {"a fill past 1 is a full fill", ImageType::Filled, FillMethod::Horizontal, 0, 1.5f, true, 1, {0.5f, 0.5f}},
};

// Area alone cannot tell a left quarter from a right one, so the centroid is compared as well;
// together they pin down the amount and the side.
TEST(FillTest, AFilledImageCoversTheShareOfItsRectThatItsFillMethodCuts) {
  for (const FillCase& c : FILLS) {
    const auto tris = render::FillTriangles(c.type, c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(Area(tris), c.area, 1e-4f) << c.what;
    // An empty fill has no centroid to compare.
    if (c.area == 0) continue;
    const Vec2 centre = Centroid(tris);
    EXPECT_NEAR(centre.x, c.centroid.x, 1e-3f) << c.what;
    EXPECT_NEAR(centre.y, c.centroid.y, 1e-3f) << c.what;
  }
}

// Walks the fill in steps of a twentieth, which takes the edge through all four quarters and past
// the corners, where the number of triangles may change; a step that lost or repeated a piece
// would break the growth or the final area.
TEST(FillTest, ARadialFillGrowsSteadilyWithItsAmount) {
  float previous = 0;
  for (int i = 1; i <= 20; ++i) {
    float area = Area(render::FillTriangles(ImageType::Filled, FillMethod::Radial360, 0, i / 20.0f, true));
    EXPECT_GT(area, previous) << i;
    previous = area;
  }
  EXPECT_NEAR(previous, 1, 1e-4f);
}

class CanvasDrawTest : public RenderFixture {
 protected:
  // A root canvas laid out for 1080 x 1920, matching the width.
  static GameObject* MakeCanvas() {
    GameObject* go = GameObject::Create("normalCanvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    // On a screen 1080 wide one canvas unit is one pixel. Tests that set no size of their own
    // state their expectations in such unscaled pixels.
    scaler->referenceResolution = {1080, 1920};
    return go;
  }
  // Both anchors are the same point, so the rect does not stretch with its parent and the size
  // delta is its actual size. The position runs from that anchor to the pivot.
  static GameObject* MakeRect(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
  }
  // "Level 12" at 40 in a 600 x 200 rect whose bottom-left is at (100, 100).
  static Text* MakeLevelText() {
    GameObject* go = MakeRect("txt", MakeCanvas(), {0, 0}, {0, 0}, {100, 100}, {600, 200});
    auto* text = go->AddComponent<Text>();
    // Seven visible glyphs: the space takes up width but yields no quad, so the tests expect 7 * 6
    // vertices.
    text->text = "Level 12";
    text->fontSize = 40;
    return text;
  }
  static DrawList Build() {
    DrawList list;
    render::BuildCanvases(list);
    return list;
  }
  // The bounds of a run of vertices, in screen pixels.
  static ui::UiRect Bounds(const DrawList& list, int first, int count) {
    // Starting from reversed extremes lets the first vertex replace both corners. An empty run
    // would come out with a negative size, so count must be at least 1.
    Vec2 lo(1e9f), hi(-1e9f);
    for (int i = first; i < first + count; ++i) {
      lo = glm::min(lo, Vec2(list.vertices[i].position));
      hi = glm::max(hi, Vec2(list.vertices[i].position));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  static void ExpectRect(const ui::UiRect& a, const ui::UiRect& e, const char* what) {
    EXPECT_NEAR(a.x, e.x, 0.01f) << what;
    EXPECT_NEAR(a.y, e.y, 0.01f) << what;
    EXPECT_NEAR(a.width, e.width, 0.01f) << what;
    EXPECT_NEAR(a.height, e.height, 0.01f) << what;
  }
};

TEST_F(CanvasDrawTest, ImagesAreScaledFromTheReferenceResolutionAndKeepTheirAnchors) {
  GameObject* canvas = MakeCanvas();
  MakeRect("topRight", canvas, {1, 1}, {1, 1}, {-20, -40}, {200, 100})->AddComponent<ui::Image>();
  MakeRect("bottomLeft", canvas, {0, 0}, {0, 0}, {10, 10}, {100, 100})->AddComponent<ui::Image>();
  struct Case {
    int width, height;
    ui::UiRect topRight, bottomLeft;
  };
  // Top-right at 1080 x 1920: x is 1080 - 20 - 200 = 860 and y is 1920 - 40 - 100 = 1780. At 540
  // wide everything is halved, and at 2340 tall only the y of the top image moves, to 2200.
  const Case cases[] = {
      {1080, 1920, {860, 1780, 200, 100}, {10, 10, 100, 100}},
      {540, 960, {430, 890, 100, 50}, {5, 5, 50, 50}},      // half the size: half the pixels
      {1080, 2340, {860, 2200, 200, 100}, {10, 10, 100, 100}},  // a taller phone: the top stays at the top
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    DrawList list = Build();
    // Two quads, in the order the images were created: 0-5 is the top-right one, 6-11 the
    // bottom-left. The bounds below would read past the end on a shorter list, hence ASSERT.
    ASSERT_EQ(list.vertices.size(), 12u);
    ExpectRect(Bounds(list, 0, 6), c.topRight, "top-right image");
    ExpectRect(Bounds(list, 6, 6), c.bottomLeft, "bottom-left image");
  }
}

TEST_F(CanvasDrawTest, AnImageIsTintedByItsColourAndTheCanvasGroupsAboveIt) {
  GameObject* canvas = MakeCanvas();
  GameObject* window = MakeRect("window", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  window->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = MakeRect("panel", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* image = inner->AddComponent<ui::Image>();
  image->color = {1, 0, 0, 0.8f};
  DrawList list = Build();
  ASSERT_EQ(list.vertices.size(), 6u);
  // The image's 0.8 times 0.5 for each of the two groups. Halving a float is exact, so comparing
  // with 0.2f for equality holds.
  EXPECT_EQ(list.vertices[0].colour, (Color{1, 0, 0, 0.2f}));
  window->GetComponent<CanvasGroup>()->alpha = 1;
  inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(Build().vertices[0].colour.a, 0.4f);
  window->SetActive(false);
  EXPECT_TRUE(Build().vertices.empty()) << "an inactive subtree draws nothing";
}

TEST_F(CanvasDrawTest, OutlinesAndShadowsAreDrawnBehindTheElementAtTheirOffsets) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeRect("icon", canvas, {0, 0}, {0, 0}, {100, 100}, {50, 50});
  auto* outline = go->AddComponent<Outline>();
  outline->effectColor = {0, 0, 0, 1};
  outline->effectDistance = {2, -2};
  auto* shadow = go->AddComponent<Shadow>();
  shadow->effectDistance = {4, -4};
  go->AddComponent<ui::Image>()->color = {1, 1, 1, 0.5f};
  DrawList list = Build();
  ASSERT_EQ(list.vertices.size(), 6u * 6);  // four outline copies, a shadow, the image
  // The outline offsets (100, 100) by its distance with every combination of signs: +2 and -2 give
  // (102, 98), and so on. The shadow is a single copy at (104, 96). It copies the image alone and
  // not the outline's copies, or there would be more than six quads.
  const ui::UiRect expected[] = {{102, 98, 50, 50}, {102, 102, 50, 50}, {98, 98, 50, 50},
                                 {98, 102, 50, 50}, {104, 96, 50, 50},  {100, 100, 50, 50}};
  for (int i = 0; i < 6; ++i) ExpectRect(Bounds(list, i * 6, 6), expected[i], "copy");
  EXPECT_EQ(list.vertices[0].colour, (Color{0, 0, 0, 0.5f})) << "the outline takes the image's alpha";
  // Vertex 24 is the first after the four outline copies. The shadow's colour is left at its
  // default, black at alpha 0.5, so the result is 0.5 * 0.5.
  EXPECT_EQ(list.vertices[24].colour, (Color{0, 0, 0, 0.25f})) << "the shadow's own alpha times the image's";
  EXPECT_EQ(list.vertices[30].colour, (Color{1, 1, 1, 0.5f}));
}

TEST_F(CanvasDrawTest, AnImageWithAMissingSpriteIsAPlainRectAndIsLoggedOnce) {
  GameObject* canvas = MakeCanvas();
  auto* image = MakeRect("icon", canvas, {0, 0}, {0, 0}, {0, 0}, {50, 50})->AddComponent<ui::Image>();
  image->sprite = "Atlas/UI/not_there";
  // The capture has to be in place before the first build, which is where the line is logged; the
  // second build shows that it is not repeated every frame.
  LogCapture log;
  DrawList first = Build();
  Build();
  ASSERT_EQ(first.batches.size(), 1u);
  EXPECT_EQ(first.batches[0].texture, nullptr);
  EXPECT_EQ(log.Count("render: sprite \"Atlas/UI/not_there\" not found"), 1);
  // A sprite name changed after a failed lookup must be looked up anew, so the earlier miss must
  // not stick to the image.
  image->sprite = "Atlas/UI/jinbi_1";
  DrawList found = Build();
  EXPECT_EQ(found.batches[0].texture, &engine::Sprite::Find("Atlas/UI/jinbi_1")->image);
  // The quad's top-left corner shows the sprite's top-left texel.
  EXPECT_EQ(found.vertices[1].uv, Vec2(0, 0));
  // Vertex 0 is the bottom-left corner and vertex 1 the top-left, and v grows downwards in the
  // texture, so the bottom has v = 1.
  EXPECT_EQ(found.vertices[0].uv, Vec2(0, 1));
}

TEST_F(CanvasDrawTest, TextIsAlignedInItsRectAndScaledWithTheCanvas) {
  Text* text = MakeLevelText();
  // The rect spans x from 100 to 700 and y from 100 to 300. The tolerances leave room for the gap
  // between a glyph's ink and its advance.
  for (auto [alignment, edge] : {std::pair{TextAnchor::MiddleLeft, 0}, std::pair{TextAnchor::MiddleRight, 1}}) {
    text->alignment = alignment;
    DrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 7u * 6) << "one quad per visible glyph";
    ui::UiRect b = Bounds(list, 0, static_cast<int>(list.vertices.size()));
    if (edge == 0) {
      EXPECT_NEAR(b.x, 100, 4) << "left-aligned: starts at the rect's left edge";
    } else {
      EXPECT_NEAR(b.XMax(), 700, 4) << "right-aligned: ends at the rect's right edge";
    }
    EXPECT_NEAR(b.Center().y, 200, 12) << "middle row: centred on the rect";
  }
  Screen::SetSize(540, 960);
  // The text is still right-aligned from the last turn of the loop, so its right edge goes from
  // 700 to 350.
  ui::UiRect half = Bounds(Build(), 0, 7 * 6);
  EXPECT_NEAR(half.XMax(), 350, 2) << "half the screen, half the pixels";
}

// A text's layout is kept between frames: whatever of it changes, the next
// frame draws what a fresh layout gives.
TEST_F(CanvasDrawTest, ATextDrawsItsNewLayoutTheFrameAfterItsStringSizeRectOrAlignmentChanges) {
  Text* text = MakeLevelText();
  // Laid out with the default alignment, which the restore at the end spells out as MiddleCenter.
  const ui::UiRect first = Bounds(Build(), 0, 7 * 6);
  struct Step {
    void (*change)(Text*);
    size_t quads;
    const char* what;
  } steps[] = {
      {[](Text* t) { t->text = "Level 1234"; }, 9, "a longer string"},
      {[](Text* t) { t->fontSize = 80; }, 9, "a larger size"},
      {[](Text* t) { t->GetComponent<RectTransform>()->SetSizeDelta({120, 400}); }, 9, "a narrow rect"},
      {[](Text* t) { t->alignment = TextAnchor::UpperRight; }, 9, "another alignment"},
  };
  ui::UiRect last = first;
  // The changes pile up, and each result is compared with the one before it, so a layout reused
  // from the last frame shows up as identical bounds.
  for (const Step& step : steps) {
    step.change(text);
    const DrawList list = Build();
    ASSERT_EQ(list.vertices.size(), step.quads * 6) << step.what;
    const ui::UiRect b = Bounds(list, 0, static_cast<int>(list.vertices.size()));
    EXPECT_FALSE(b.x == last.x && b.y == last.y && b.width == last.width && b.height == last.height) << step.what;
    last = b;
  }
  // Putting every property back must give the first bounds again, which shows that nothing of the
  // steps in between lingers in the kept layout.
  text->text = "Level 12";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  text->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
  const DrawList again = Build();
  ASSERT_EQ(again.vertices.size(), 7u * 6);
  ExpectRect(Bounds(again, 0, 7 * 6), first, "all back as it was: the first layout again");
}

TEST_F(CanvasDrawTest, AThreeDimensionalTextSitsAtItsObjectScaledByItsCharacterSize) {
  GameObject* go = GameObject::Create("label");
  go->GetTransform()->SetPosition({0, 2, 10});
  auto* mesh = go->AddComponent<TextMesh3D>();
  mesh->text = "x200";
  mesh->fontSize = 40;
  mesh->characterSize = 0.05f;  // 2 units a line
  DrawList list;
  // Such a text belongs to no canvas, so it has a build function of its own and its vertices are
  // in world units, not pixels.
  render::BuildTextMeshes(list);
  ASSERT_EQ(list.vertices.size(), 4u * 6);
  Vec3 lo(1e9f), hi(-1e9f);
  for (auto& v : list.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0, 0.1f) << "anchored at its middle";
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 2, 0.5f);
  EXPECT_FLOAT_EQ(lo.z, 10);
  EXPECT_LT(hi.y - lo.y, 2.5f);
  EXPECT_GT(hi.x - lo.x, 2.5f) << "four glyphs are wider than one line is tall";
}

TEST_F(CanvasDrawTest, ParticlesFaceTheCameraAndOnlyCamerasSeeingTheirLayerDrawThem) {
  GameObject* go = GameObject::Create("Sparkles");
  go->SetLayer(5);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startSize = 0.5f;
  ps->startSpeed = 0;
  ps->rateOverTime = 20;
  ps->Play();
  // Half a second at 20 a second emits about ten particles, and with no speed they stay where they
  // were born.
  ps->Simulate(0.5f);
  ASSERT_GT(ps->ParticleCount(), 0);
  // The camera's right is turned 45 degrees from the world's x axis. A quad left facing the world
  // axes would give a dot product of about 0.71 below instead of 1.
  const Vec3 right = glm::normalize(Vec3(1, 0, 1)), up(0, 1, 0);
  DrawList list;
  render::BuildParticles(list, right, up, ~0u);
  ASSERT_EQ(list.vertices.size(), static_cast<size_t>(ps->ParticleCount()) * 6);
  // The first triangle runs bottom-left, top-left, top-right of a quad in the camera's plane.
  const Vec3 across = list.vertices[2].position - list.vertices[1].position;
  const Vec3 upward = list.vertices[1].position - list.vertices[0].position;
  EXPECT_NEAR(glm::length(across), 0.5f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(across), right), 1, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(upward), up), 1, 1e-4f);
  list.Clear();
  // Every layer but 5. The list is cleared first, so any vertex found afterwards could only come
  // from this call.
  render::BuildParticles(list, right, up, ~(1u << 5));
  EXPECT_TRUE(list.vertices.empty()) << "a camera that does not see layer 5";
}

TEST(FontTest, LinesBreakAtNewlinesAndBetweenWordsPastTheWidth) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  const float size = 40;
  const float word = font->LineWidth(U"aaaa", size);
  // Counts lines by the distinct tops of the quads. That works because the texts hold only the
  // letter a, whose top is the same all along a line; mixed letters would count as extra lines.
  // Rounding absorbs small float differences.
  auto lines = [&](std::string_view text, float width) {
    std::set<float> baselines;
    for (const Font::Quad& q : font->Layout(text, size, {0, 0, width, 400}, TextAnchor::UpperLeft))
      baselines.insert(std::round(q.min.y));
    return baselines.size();
  };
  // Three words and two spaces fit in 3.5 words because the two spaces together are narrower than
  // half a word. At 1.5 words not even two fit, so each word gets its own line.
  EXPECT_EQ(lines("aaaa aaaa aaaa", word * 3.5f), 1u);
  EXPECT_EQ(lines("aaaa aaaa aaaa", word * 1.5f), 3u);
  EXPECT_EQ(lines("aaaa\naaaa", word * 10), 2u);
  EXPECT_EQ(lines("aaaaaaaaaaaa", word), 1u) << "a word longer than the line stands alone";
  EXPECT_EQ(font->Measure("ab\nabcd", size).y, font->LineHeight(size) * 2);
}

TEST(FontTest, Utf8IsDecodedAndBrokenBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Font::DecodeUtf8("A\xC3\xA9\xE2\x80\xA6"), U"A\u00E9\u2026");
  EXPECT_EQ(Font::DecodeUtf8("\xE4\xB8\xAD"), U"\u4E2D");
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(Font::DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
  // Each of the two bytes left over becomes a replacement character of its own, so damaged text
  // keeps a mark for each of them.
  EXPECT_EQ(Font::DecodeUtf8("\xE2\x80"), U"\uFFFD\uFFFD") << "a sequence cut short";
  auto font = Font::Default();
  ASSERT_TRUE(font);
  // Find hands out the same glyph for both, so the pointers are equal and a missing character
  // still takes up visible space.
  EXPECT_EQ(font->Find(U'\u4E2D'), font->Find(U'?')) << "a character the font lacks shows as '?'";
}

}  // namespace
}  // namespace rendertest
