// Textured, coloured triangles gathered on the CPU before the GPU sees them:
// canvases in screen pixels, 3D texts and particles in world space.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine::render {

struct DrawVertex {
  Vec3 position;
  Vec2 uv;  // v = 0 at the top of the texture
  Color colour;
};

// A run of triangles that share a texture (null: plain white).
struct DrawBatch {
  const Image* texture = nullptr;
  int firstVertex = 0;
  int vertexCount = 0;
};

class DrawList {
 public:
  std::vector<DrawVertex> vertices;  // three per triangle
  std::vector<DrawBatch> batches;

  void Triangle(const Image* texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  // Corners bottom-left, top-left, top-right, bottom-right; uvMin is the
  // texture's top-left for the quad's top-left corner.
  void Quad(const Image* texture, const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Color& colour);
  int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
  void Clear();
};

}  // namespace engine::render
