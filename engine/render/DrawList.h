// Textured, coloured triangles gathered on the CPU before the GPU sees them:
// canvases in screen pixels, 3D texts and particles in world space.
#pragma once
#include <array>
#include <functional>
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

  // The first vertex of the last quad, two triangles as Quad makes them, that
  // covers the rectangle from (0, 0) to size and leaves nothing behind it to
  // show: full alpha in its colours and a texture opaque() says has no
  // transparent pixel (null, plain white, is opaque). -1 when there is none.
  int LastCoveringQuad(Vec2 size, const std::function<bool(const Image*)>& opaque) const;
  // Drops the triangles before vertex first (a triangle's first vertex).
  void DropBefore(int first);

  // Writes into out the same triangles in fewer batches: a batch joins an
  // earlier one of its texture when nothing drawn between the two comes near
  // it on screen (x and y; z is not looked at). Triangles that cover no pixel
  // in common give the same picture in either order, so the picture is the
  // one this list draws. out's storage is reused.
  void MergeApart(DrawList& out) const;

 private:
  struct Group {
    const Image* texture;
    std::vector<int> batches;  // in the order they are drawn
  };
  // MergeApart's, kept to reuse their storage: the groups and each batch's box.
  mutable std::vector<Group> groups_;
  mutable std::vector<std::pair<Vec2, Vec2>> boxes_;
};

}  // namespace engine::render
