#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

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

void DrawList::MergeApart(DrawList& out) const {
  // How many batches' boxes one batch is held against at most before it is
  // left where it stands (a long list would otherwise cost its square).
  constexpr int LOOK_BACK = 256;
  out.Clear();
  boxes_.resize(batches.size());
  size_t used = 0;
  for (int i = 0; i < static_cast<int>(batches.size()); ++i) {
    const DrawBatch& b = batches[i];
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (int v = b.firstVertex; v < b.firstVertex + b.vertexCount; ++v) {
      lo = glm::min(lo, Vec2(vertices[v].position));
      hi = glm::max(hi, Vec2(vertices[v].position));
    }
    // A pixel's width of room on every side, so that no pixel is shared.
    boxes_[i] = {lo - Vec2(1), hi + Vec2(1)};
    // The nearest group of the same texture it can join without passing a batch it comes near.
    size_t join = used;
    int looked = 0;
    for (size_t g = used; g-- > 0 && looked < LOOK_BACK;) {
      const Group& group = groups_[g];
      if (group.texture == b.texture) {
        join = g;
        break;
      }
      const Vec2 blo = boxes_[i].first, bhi = boxes_[i].second;  // named, not bound: the browser's compiler captures no binding
      const auto near = [&](int other) {
        ++looked;
        const auto& [olo, ohi] = boxes_[other];
        return blo.x < ohi.x && olo.x < bhi.x && blo.y < ohi.y && olo.y < bhi.y;
      };
      if (std::any_of(group.batches.begin(), group.batches.end(), near)) break;
    }
    if (join == used) {
      if (groups_.size() == used) groups_.emplace_back();
      Group& fresh = groups_[used++];
      fresh.texture = b.texture;
      fresh.batches.clear();
    }
    groups_[join].batches.push_back(i);
  }
  out.vertices.reserve(vertices.size());
  for (size_t g = 0; g < used; ++g) {
    out.batches.push_back({groups_[g].texture, static_cast<int>(out.vertices.size()), 0});
    for (int i : groups_[g].batches) {
      const DrawBatch& b = batches[i];
      out.vertices.insert(out.vertices.end(), vertices.begin() + b.firstVertex,
                          vertices.begin() + b.firstVertex + b.vertexCount);
      out.batches.back().vertexCount += b.vertexCount;
    }
  }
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
