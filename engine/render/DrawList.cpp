/*
 * Appends triangles to one flat vertex array and keeps beside it a list of batches, each a
 * consecutive range of vertices drawn with one texture. Quad goes through Triangle, so the batches
 * stay contiguous and in draw order. LastCoveringQuad searches that order from the end for a quad
 * that hides what came before it, and its result can be handed to DropBefore, which trims the
 * front of both arrays together.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine::render {

void DrawList::Triangle(const Image* texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  // Only the last batch is compared: joining an earlier one with the same texture would change the
  // draw order. Textures A, A, B, A give three batches.
  if (batches.empty() || batches.back().texture != texture)
    batches.push_back({texture, static_cast<int>(vertices.size()), 0});
  vertices.insert(vertices.end(), {a, b, c});
  batches.back().vertexCount += 3;
}

void DrawList::Quad(const Image* texture, const std::array<Vec3, 4>& c, Vec2 uvMin, Vec2 uvMax, const Color& colour) {
  // v runs down the texture while y runs up the quad, so the bottom corners take uvMax.y.
  DrawVertex bl{c[0], {uvMin.x, uvMax.y}, colour};
  DrawVertex tl{c[1], {uvMin.x, uvMin.y}, colour};
  DrawVertex tr{c[2], {uvMax.x, uvMin.y}, colour};
  DrawVertex br{c[3], {uvMax.x, uvMax.y}, colour};
  Triangle(texture, bl, tl, tr);
  Triangle(texture, bl, tr, br);
}

void DrawList::Clear() {
  vertices.clear();
  batches.clear();
}

namespace {

// Two triangles bl-tl-tr and bl-tr-br whose corners are those of one upright
// rectangle holding (0, 0)-(size), with full alpha at every corner.
bool CoversOpaque(const DrawVertex* v, Vec2 size) {
  if (v[0].position != v[3].position || v[2].position != v[4].position) return false;
  const Vec3 corners[] = {v[0].position, v[1].position, v[2].position, v[5].position};
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const Vec3& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  for (const Vec3& c : corners)
    if ((c.x != left && c.x != right) || (c.y != bottom && c.y != top)) return false;
  // Opposite corners differ in both directions, so the four are the rectangle's four.
  if (corners[0].x == corners[2].x || corners[0].y == corners[2].y) return false;
  if (corners[1].x == corners[3].x || corners[1].y == corners[3].y) return false;
  if (left > 0 || bottom > 0 || right < size.x || top < size.y) return false;
  return std::all_of(v, v + 6, [](const DrawVertex& d) { return d.colour.a >= 1.0f; });
}

}  // namespace

int DrawList::LastCoveringQuad(Vec2 size, const std::function<bool(const Image*)>& opaque) const {
  for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
    // Steps back by one triangle rather than by a quad, since lone triangles may share the batch.
    // With 9 vertices from 0, v tries 3 and then 0; a batch of 3 is skipped.
    for (int v = b->firstVertex + b->vertexCount - 6; v >= b->firstVertex; v -= 3)
      if (CoversOpaque(&vertices[v], size) && opaque(b->texture)) return v;
  }
  return -1;
}

void DrawList::DropBefore(int first) {
  if (first <= 0) return;
  vertices.erase(vertices.begin(), vertices.begin() + first);
  std::vector<DrawBatch> kept;
  for (DrawBatch b : batches) {
    const int end = b.firstVertex + b.vertexCount;
    if (end <= first) continue;
    // A batch that straddles the cut keeps its tail, renumbered for the shortened array: with
    // first = 6, a batch of 9 vertices from 3 becomes 6 vertices from 0.
    const int start = std::max(b.firstVertex, first);
    kept.push_back({b.texture, start - first, end - start});
  }
  batches = std::move(kept);
}

}  // namespace engine::render
