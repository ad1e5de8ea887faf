#include "engine/render/DrawList.h"

namespace engine::render {

void DrawList::Triangle(const Image* texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  if (batches.empty() || batches.back().texture != texture)
    batches.push_back({texture, static_cast<int>(vertices.size()), 0});
  vertices.insert(vertices.end(), {a, b, c});
  batches.back().vertexCount += 3;
}

void DrawList::Quad(const Image* texture, const std::array<Vec3, 4>& c, Vec2 uvMin, Vec2 uvMax, const Color& colour) {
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

}  // namespace engine::render
