/*
 * Checks two ways of shortening a list of textured quads before it is drawn: dropping what an
 * opaque quad over the whole screen hides, and merging batches of one texture that lie apart. Both
 * work on plain vertex positions and texture addresses, so the tests need neither a window nor a
 * scene. The tables hold small drawings with the expected result, given as a vertex index for
 * covers and as groups of rectangle numbers for merges. Neither step may change the picture, so
 * the cases that must be left alone matter as much as those that succeed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::Vec3;
using engine::render::DrawList;

constexpr Vec2 kScreen{100, 200};
// The last byte of the pixel is its alpha: FF is opaque, 80 about half.
const Image kOpaque = Image::Make(2, 2, 0xFFFFFFFF);
const Image kSeeThrough = Image::Make(2, 2, 0xFFFFFF80);

// LastCoveringQuad takes the opacity test as a callback. This one decides by address, without
// reading pixels, and also counts a null texture, a plain colour, as opaque.
bool IsOpaque(const Image* image) { return image != &kSeeThrough; }

void Rect(DrawList& list, const Image* texture, float left, float bottom, float right, float top, float alpha = 1) {
  list.Quad(texture, {Vec3{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}}, {0, 0}, {1, 1},
            {1, 1, 1, alpha});
}

struct CoverCase {
  const char* name;
  void (*build)(DrawList&);
  // A quad is six vertices, so the index is six times the number of quads before it.
  int cover;  // the first vertex of the covering quad, -1 for none
};

const CoverCase kCoverCases[] = {
    {"nothing drawn", [](DrawList&) {}, -1},
    {"the whole screen, opaque", [](DrawList& l) { Rect(l, &kOpaque, 0, 0, 100, 200); }, 0},
    {"beyond the screen on every side", [](DrawList& l) { Rect(l, nullptr, -5, -5, 105, 205); }, 0},
    {"a pixel short of the top", [](DrawList& l) { Rect(l, &kOpaque, 0, 0, 100, 199); }, -1},
    {"a colour short of full alpha", [](DrawList& l) { Rect(l, &kOpaque, 0, 0, 100, 200, 0.99f); }, -1},
    {"a texture with a transparent pixel", [](DrawList& l) { Rect(l, &kSeeThrough, 0, 0, 100, 200); }, -1},
    {"the last of two covers, after a small one",
     [](DrawList& l) {
       // This one covers too, but the later cover at vertex 12 is the answer, since it hides more:
       // two quads lie before it.
       Rect(l, &kOpaque, 0, 0, 100, 200);
       Rect(l, &kSeeThrough, 10, 10, 20, 20);
       Rect(l, &kOpaque, 0, 0, 100, 200);
       Rect(l, &kSeeThrough, 10, 10, 20, 20);
     },
     12},
    {"a cover in the middle of a batch of its texture",
     [](DrawList& l) {
       // All three share one batch, so the search has to look at single quads inside it and not at
       // the batch as a whole.
       Rect(l, &kOpaque, 10, 10, 20, 20);
       Rect(l, &kOpaque, 0, 0, 100, 200);
       Rect(l, &kOpaque, 30, 30, 40, 40);
     },
     6},
    {"a big triangle's pair that is not a rectangle",
     [](DrawList& l) {
       // The six points span 0 to 200 by 0 to 400, more than the screen, so a test of their bounds
       // alone would accept them. The pair must really form a rectangle.
       l.Triangle(nullptr, {{0, 0, 0}, {}, {}}, {{0, 400, 0}, {}, {}}, {{200, 0, 0}, {}, {}});
       l.Triangle(nullptr, {{0, 0, 0}, {}, {}}, {{200, 0, 0}, {}, {}}, {{200, 400, 0}, {}, {}});
     },
     -1},
    {"a quad turned on its side",
     [](DrawList& l) {
       // This diamond does contain the screen: for the corner (0, 0), 50/250 + 100/300 is 0.53,
       // well under 1. It is still passed over, as only upright rectangles count; missing a cover
       // costs some drawing, while a false one would lose visible parts.
       l.Quad(nullptr, {Vec3{50, -200, 0}, {-200, 100, 0}, {50, 400, 0}, {300, 100, 0}}, {0, 0}, {1, 1}, {});
     },
     -1},
};

TEST(DrawListTest, TheLastOpaqueQuadOverTheWholeScreenIsFoundAndNothingElse) {
  for (const CoverCase& c : kCoverCases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    c.build(list);
    EXPECT_EQ(list.LastCoveringQuad(kScreen, IsOpaque), c.cover);
  }
}

TEST(DrawListTest, DroppingTheHiddenTrianglesKeepsTheRestInTheirBatches) {
  DrawList list;
  Rect(list, &kSeeThrough, 10, 10, 20, 20);  // vertices 0-5, hidden
  Rect(list, &kOpaque, 30, 30, 40, 40);      // 6-11, hidden
  Rect(list, &kOpaque, 0, 0, 100, 200);      // 12-17, the cover
  Rect(list, &kSeeThrough, 50, 50, 60, 60);  // 18-23
  // Copied before the drop, which changes the list's own vertices.
  const std::vector<engine::render::DrawVertex> kept(list.vertices.begin() + 12, list.vertices.end());
  list.DropBefore(list.LastCoveringQuad(kScreen, IsOpaque));
  ASSERT_EQ(list.vertices.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(list.vertices[i].position, kept[i].position) << i;
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].texture, &kOpaque);
  // The opaque batch held vertices 6-17 and loses its first half, so it is trimmed rather than
  // removed. Both batches left have their first vertex moved back by 12.
  EXPECT_EQ(list.batches[0].firstVertex, 0);
  EXPECT_EQ(list.batches[0].vertexCount, 6);
  EXPECT_EQ(list.batches[1].texture, &kSeeThrough);
  EXPECT_EQ(list.batches[1].firstVertex, 6);
  EXPECT_EQ(list.batches[1].vertexCount, 6);
}

// Each case draws rectangles (one a batch, textures named by letters) and
// lists, batch by batch, the rectangles the merged list draws.
struct MergeCase {
  const char* name;
  std::vector<std::pair<char, std::array<float, 4>>> rects;  // texture, left, bottom, right, top
  std::vector<std::string> batches;                          // each batch's rectangles by index
};

// Told apart by address only; their pixels play no part in the merge.
const Image kA = Image::Make(1, 1, 0xFF0000FF), kB = Image::Make(1, 1, 0x00FF00FF), kC = Image::Make(1, 1, 0x0000FFFF);

// A batch may move back to an earlier one of its texture only past batches it stays clear of, as
// overlapping ones would change their order on screen. In the first case icon 4 passes 3, 2 and 1
// to join 0. Label 3 cannot pass its own icon 2 to reach label 1, but label 5 can join 3 because
// icon 4 has already left, giving 04, 1, 2, 35.
const MergeCase kMergeCases[] = {
    {"icons with their labels, apart from the next ones",
     {{'a', {0, 0, 10, 10}}, {'c', {0, 0, 10, 3}}, {'b', {20, 0, 30, 10}}, {'c', {20, 0, 30, 3}}, {'a', {40, 0, 50, 10}},
      {'c', {40, 0, 50, 3}}},
     {"04", "1", "2", "35"}},
    {"a label reaching over the next icon keeps it after itself",
     {{'a', {0, 0, 10, 10}}, {'b', {8, 0, 22, 10}}, {'a', {20, 0, 30, 10}}},
     {"0", "1", "2"}},
    {"a backdrop under everything holds the rest behind it",
     {{'a', {0, 0, 10, 10}}, {'b', {-50, -50, 100, 100}}, {'a', {20, 0, 30, 10}}},
     {"0", "1", "2"}},
    {"less than a pixel apart counts as touching",
     {{'a', {0, 0, 10, 10}}, {'b', {10.5f, 0, 20, 10}}, {'a', {21, 0, 30, 10}}},
     {"0", "1", "2"}},
    {"a batch may pass several apart from it",
     {{'a', {0, 0, 10, 10}}, {'b', {20, 0, 30, 10}}, {'c', {40, 0, 50, 10}}, {'a', {60, 0, 70, 10}}},
     {"03", "1", "2"}},
    {"a batch stops at one it comes near, even with its texture's group further back",
     {{'a', {0, 0, 10, 10}}, {'b', {20, 0, 30, 10}}, {'a', {40, 0, 50, 10}}, {'c', {40, 0, 50, 10}},
      {'b', {45, 0, 55, 10}}},
     {"02", "1", "3", "4"}},
};

TEST(DrawListTest, BatchesOfATextureMergeWhenNothingBetweenThemComesNearAndTheOrderOfTheRestStays) {
  for (const MergeCase& c : kMergeCases) {
    SCOPED_TRACE(c.name);
    DrawList list, merged;
    auto texture = [](char t) { return t == 'a' ? &kA : t == 'b' ? &kB : &kC; };
    for (size_t i = 0; i < c.rects.size(); ++i) {
      const auto& [t, r] = c.rects[i];
      // Each rectangle's red tells it apart in the merged list.
      list.Quad(texture(t), {Vec3{r[0], r[1], 0}, {r[0], r[3], 0}, {r[2], r[3], 0}, {r[2], r[1], 0}}, {0, 0}, {1, 1},
                {static_cast<float>(i), 0, 0, 1});
    }
    list.MergeApart(merged);
    // Merging reorders vertices but neither adds nor drops any.
    ASSERT_EQ(merged.vertices.size(), list.vertices.size());
    std::vector<std::string> batches;
    for (const auto& b : merged.batches) {
      std::string rects;
      for (int v = b.firstVertex; v < b.firstVertex + b.vertexCount; v += 6) {
        // Colours are floats and are not clamped, so red can carry an index such as 5 unchanged.
        // Each index becomes one digit, which limits a case to ten rectangles.
        const auto index = static_cast<size_t>(merged.vertices[v].colour.r);
        rects += static_cast<char>('0' + index);
        EXPECT_EQ(b.texture, texture(c.rects[index].first));
      }
      batches.push_back(rects);
    }
    EXPECT_EQ(batches, c.batches);
  }
}

}  // namespace
