#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr int SEGMENTS = 24;  // around the y axis, at full detail
constexpr int RINGS = 16;     // pole to pole, at full detail

// The coarser builds of the round bodies, each with the largest radius on
// screen (in pixels) at which its silhouette stays within half a pixel of the
// true curve: r (1 - cos(pi / segments)) <= 0.5. Rings stay even, so that a
// capsule's body splits at the middle one.
struct Detail {
  int segments, rings;
  float upToPixels;
};
constexpr std::array<Detail, 3> COARSER{{{8, 6, 6.5f}, {12, 8, 14.5f}, {16, 10, 26.0f}}};

class Builder {
 public:
  explicit Builder(std::string name) { mesh_->name = std::move(name); }

  // Returns the new vertex's index for use in Triangle and Quad. The normal may have any length
  // but zero, which cannot be normalised.
  uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_->vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<uint32_t>(mesh_->vertices.size() - 1);
  }
  // Winds the triangle our way whatever order it is given in, judged by the
  // outward vertex normals.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_->vertices;
    Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
    // On the box's top face, (-0.5, 0.5, 0.5), (0.5, 0.5, 0.5), (0.5, 0.5, -0.5) have the cross
    // product (0, 1, 0), which points outwards, so the last two are swapped.
    if (glm::dot(face, outward) > 0) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d around the edge
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Done() {
    mesh_->ComputeBounds();
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

std::shared_ptr<Mesh> MakeBox() {
  Builder b("Box");
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                    Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& n : normals) {
    // u must not be parallel to n, or the cross product below is zero; the top and bottom faces
    // therefore use x instead of y.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 w = glm::cross(n, u);
    Vec3 c = n * 0.5f;
    // Each face gets four vertices of its own, 24 in all, so normals stay flat and edges hard.
    uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 1});
    uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 1});
    uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 0});
    uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 0});
    b.Quad(i0, i1, i2, i3);
  }
  return b.Done();
}

// A ring of segments + 1 vertices (the seam is doubled for the texture).
uint32_t Ring(Builder& b, int segments, float y, float radius, float normalY, float v, float normalScale = 1) {
  uint32_t first = 0;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * PI * s / segments;
    Vec3 dir(std::sin(a), 0, std::cos(a));
    Vec3 n = dir * normalScale + Vec3(0, normalY, 0);
    if (glm::length(n) < 1e-6f) n = Vec3(0, normalY >= 0 ? 1 : -1, 0);
    uint32_t i = b.Add(dir * radius + Vec3(0, y, 0), n, {static_cast<float>(s) / segments, v});
    if (s == 0) first = i;
  }
  return first;
}

void Band(Builder& b, uint32_t top, uint32_t bottom) {
  for (int s = 0; s < SEGMENTS; ++s) b.Quad(top + s, top + s + 1, bottom + s + 1, bottom + s);
}

void Cap(Builder& b, float y, float radius, float normalY) {
  // The cap does not share the side's rim vertices, because its normals point straight up or down.
  uint32_t centre = b.Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
  uint32_t first = 0;
  for (int s = 0; s <= SEGMENTS; ++s) {
    float a = 2 * PI * s / SEGMENTS;
    uint32_t i = b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, {0, normalY, 0},
                       {0.5f + std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f});
    if (s == 0) first = i;
  }
  for (int s = 0; s < SEGMENTS; ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Rings from the top pole to the bottom pole of a sphere of radius r whose
// upper half is lifted by halfGap and lower half lowered by it (a capsule).
void RoundBody(Builder& b, float r, float halfGap, int segments = SEGMENTS, int ringCount = RINGS) {
  std::vector<uint32_t> rings;
  for (int k = 0; k <= ringCount; ++k) {
    float phi = PI * k / ringCount;  // 0 at the top
    float y = std::cos(phi) * r;
    float ring = std::sin(phi) * r;
    float lift = k <= ringCount / 2 ? halfGap : -halfGap;
    rings.push_back(Ring(b, segments, y + lift, ring, std::cos(phi), static_cast<float>(k) / ringCount, std::sin(phi)));
    if (halfGap > 0 && k == ringCount / 2)
      rings.push_back(Ring(b, segments, y - halfGap, ring, 0, static_cast<float>(k) / ringCount, 1));
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    // The pole rings collapse to a point; their quads degenerate to triangles.
    for (int s = 0; s < segments; ++s) {
      uint32_t t0 = rings[k] + s, t1 = rings[k] + s + 1, b0 = rings[k + 1] + s, b1 = rings[k + 1] + s + 1;
      if (k == 0)
        b.Triangle(t0, b1, b0);
      else if (k + 2 == rings.size())
        b.Triangle(t0, t1, b0);
      else
        b.Quad(t0, t1, b1, b0);
    }
  }
}

std::shared_ptr<Mesh> MakeRound(const char* name, float halfGap, int segments, int rings) {
  Builder b(name);
  RoundBody(b, 0.5f, halfGap, segments, rings);
  auto mesh = b.Done();
  mesh->roundSegments = segments;
  return mesh;
}
std::shared_ptr<Mesh> MakeSphere() { return MakeRound("Sphere", 0, SEGMENTS, RINGS); }
std::shared_ptr<Mesh> MakeCapsule() { return MakeRound("Capsule", 0.5f, SEGMENTS, RINGS); }

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b("Cylinder");
  Band(b, Ring(b, SEGMENTS, 1, 0.5f, 0, 0), Ring(b, SEGMENTS, -1, 0.5f, 0, 1));
  Cap(b, 1, 0.5f, 1);
  Cap(b, -1, 0.5f, -1);
  return b.Done();
}

std::shared_ptr<Mesh> MakeCone() {
  Builder b("Cone");
  // Side normals lean up by the slope: radius 0.5 over height 1.
  const float slopeY = 0.5f;
  uint32_t base = Ring(b, SEGMENTS, -0.5f, 0.5f, slopeY, 1);
  uint32_t apex = Ring(b, SEGMENTS, 0.5f, 0, slopeY, 0);
  for (int s = 0; s < SEGMENTS; ++s) b.Triangle(apex + s, base + s, base + s + 1);
  Cap(b, -0.5f, 0.5f, -1);
  return b.Done();
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b("Plane");
  const Vec3 n(0, 1, 0);
  b.Quad(b.Add({-5, 0, -5}, n, {0, 1}), b.Add({5, 0, -5}, n, {1, 1}), b.Add({5, 0, 5}, n, {1, 0}),
         b.Add({-5, 0, 5}, n, {0, 0}));
  return b.Done();
}

using Maker = std::shared_ptr<Mesh> (*)();
struct PrimitiveEntry {
  std::string_view name;
  Maker make;
};
// Both lookups below read this table, so a new shape needs a row here and a larger array size.
constexpr std::array<PrimitiveEntry, 6> PRIMITIVES{{{"Box", MakeBox},
                                                     {"Sphere", MakeSphere},
                                                     {"Cylinder", MakeCylinder},
                                                     {"Capsule", MakeCapsule},
                                                     {"Cone", MakeCone},
                                                     {"Plane", MakePlane}}};

}  // namespace

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  // Starting from a real vertex matters: starting from zero would stretch the box to the origin
  // for a mesh that lies away from it.
  boundsMin = boundsMax = vertices[0].position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

bool Mesh::IsPrimitiveName(std::string_view name) {
  for (const auto& p : PRIMITIVES)
    if (p.name == name) return true;
  return false;
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
  // Held while the mesh is built, so threads asking for the same name at once get one shared mesh.
  // Unknown names are not cached.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (const auto& p : PRIMITIVES) {
    if (p.name != name) continue;
    auto mesh = p.make();
    cache.emplace(std::string(name), mesh);
    return mesh;
  }
  return nullptr;
}

namespace {
std::atomic<bool> coarserWhenSmall{true};
}  // namespace

void Mesh::SetCoarserWhenSmall(bool on) { coarserWhenSmall = on; }

std::shared_ptr<const Mesh> Mesh::ForScreenRadius(const std::shared_ptr<const Mesh>& mesh, float radiusPixels) {
  if (!mesh || mesh->roundSegments == 0) return mesh;
  if (!coarserWhenSmall) radiusPixels = INFINITY;
  const Detail* detail = nullptr;
  for (const Detail& d : COARSER)
    if (radiusPixels <= d.upToPixels) {
      detail = &d;
      break;
    }
  const int segments = detail ? detail->segments : SEGMENTS;
  if (segments == mesh->roundSegments) return mesh;
  if (!detail) return Primitive(mesh->name);
  // The two bodies at the three coarser details, a few kilobytes, built together on first use.
  static const auto builds = [] {
    std::array<std::array<std::shared_ptr<const Mesh>, COARSER.size()>, 2> b;
    for (size_t i = 0; i < COARSER.size(); ++i) {
      b[0][i] = MakeRound("Sphere", 0, COARSER[i].segments, COARSER[i].rings);
      b[1][i] = MakeRound("Capsule", 0.5f, COARSER[i].segments, COARSER[i].rings);
    }
    return b;
  }();
  return builds[mesh->name == "Sphere" ? 0 : 1][static_cast<size_t>(detail - COARSER.data())];
}

}  // namespace engine
