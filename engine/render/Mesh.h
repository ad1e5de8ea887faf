// Triangle meshes on the CPU: the built-in primitives (Box, Sphere, Cylinder,
// Capsule, Cone, Plane) and meshes read from glTF files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace engine {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  // v = 0 at the top of the texture
};

// Triangles wind so that cross(b - a, c - a) points into the mesh: in our
// left-handed world that is counter-clockwise seen from outside, and it stays
// counter-clockwise on screen once the renderer flips z for OpenGL.
class Mesh {
 public:
  static constexpr ResourceKind kKind = ResourceKind::Mesh;

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0, 0, 0};
  Vec3 boundsMax{0, 0, 0};
  // A round primitive's (Sphere, Capsule) segments around its axis; 0 for
  // every other mesh.
  int roundSegments = 0;

  size_t TriangleCount() const { return indices.size() / 3; }
  void ComputeBounds();

  // A primitive by its name, shared and built once; null for another name.
  //   Box      1 x 1 x 1, centred
  //   Sphere   radius 0.5
  //   Cylinder radius 0.5, 2 high (y from -1 to 1), with caps
  //   Capsule  radius 0.5, 2 high
  //   Cone     base radius 0.5 at y = -0.5, apex at y = 0.5
  //   Plane    10 x 10 on x and z, facing +y
  static std::shared_ptr<const Mesh> Primitive(std::string_view name);
  static bool IsPrimitiveName(std::string_view name);
  // A round primitive built with as few segments as a picture of it needs
  // when its radius on screen is radiusPixels (its silhouette then stays
  // within half a pixel of the full build's); any other mesh as it is.
  // Small and far spheres are most of a scene's triangles.
  static std::shared_ptr<const Mesh> ForScreenRadius(const std::shared_ptr<const Mesh>& mesh, float radiusPixels);
  // On by default; off where every picture must hold the full builds'
  // triangles (a benchmark against raw GL drawing the same).
  static void SetCoarserWhenSmall(bool on);

  // Every mesh of a .gltf or .glb file's default scene, node transforms
  // applied, merged into one; converted from glTF's right-handed axes by
  // mirroring x. Null (and a log line) on failure.
  static std::shared_ptr<Mesh> LoadFromFile(const std::filesystem::path& file);
};

}  // namespace engine
