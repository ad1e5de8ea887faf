#include <gtest/gtest.h>

#include <cmath>
#include <cstring>


#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderResources.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempAssets.h"

namespace rendertest {
namespace {

struct PrimitiveCase {
  const char* name;
  Vec3 boundsMin, boundsMax;
};

const PrimitiveCase PRIMITIVES[] = {
    {"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"Plane", {-5, 0, -5}, {5, 0, 5}},
};

void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Our winding: the cross product of a triangle's edges points into the mesh,
// against the outward normals, so back-face culling keeps the outside.
int WrongWayTriangles(const Mesh& m) {
  int wrong = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;  // the poles' degenerate slivers
    if (glm::dot(face, a.normal + b.normal + c.normal) >= 0) ++wrong;
  }
  return wrong;
}

TEST(MeshTest, EveryPrimitiveHasItsSizeUnitNormalsAndOurWinding) {
  for (const PrimitiveCase& c : PRIMITIVES) {
    auto mesh = Mesh::Primitive(c.name);
    ASSERT_TRUE(mesh) << c.name;
    EXPECT_GT(mesh->TriangleCount(), 0u) << c.name;
    ExpectNear(mesh->boundsMin, c.boundsMin, std::string(c.name) + " min");
    ExpectNear(mesh->boundsMax, c.boundsMax, std::string(c.name) + " max");
    EXPECT_EQ(WrongWayTriangles(*mesh), 0) << c.name;
    for (const Vertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-4f) << c.name;
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << c.name;
    EXPECT_EQ(Mesh::Primitive(c.name), mesh) << "built once and shared";
  }
  EXPECT_FALSE(Mesh::Primitive("Torus"));
  EXPECT_FALSE(Mesh::IsPrimitiveName("box")) << "names are case-sensitive";
}

// A small or far round body is drawn from a coarser build, one whose outline
// stays within half a pixel of the full one's at that size on screen.
TEST(MeshTest, ARoundBodyOnlyAsSmallAsItsPictureIsBuiltCoarser) {
  struct Case {
    const char* name;
    float radiusPixels;
    int segments;  // 0: the mesh itself comes back
  };
  const Case CASES[] = {
      {"Sphere", 3, 8},    {"Sphere", 6.5f, 8},  {"Sphere", 10, 12}, {"Sphere", 20, 16},
      {"Sphere", 26.5f, 0}, {"Sphere", 500, 0},   {"Capsule", 12, 12}, {"Capsule", 100, 0},
      {"Box", 1, 0},       {"Cylinder", 1, 0},   {"Cone", 1, 0},
  };
  for (const Case& c : CASES) {
    const auto full = Mesh::Primitive(c.name);
    const auto drawn = Mesh::ForScreenRadius(full, c.radiusPixels);
    const std::string what = std::string(c.name) + " at " + std::to_string(c.radiusPixels) + " px";
    if (c.segments == 0) {
      EXPECT_EQ(drawn, full) << what;
      continue;
    }
    ASSERT_NE(drawn, full) << what;
    EXPECT_EQ(drawn->roundSegments, c.segments) << what;
    EXPECT_EQ(drawn->name, full->name) << what;
    EXPECT_LT(drawn->TriangleCount(), full->TriangleCount()) << what;
    ExpectNear(drawn->boundsMin, full->boundsMin, what + " min");
    ExpectNear(drawn->boundsMax, full->boundsMax, what + " max");
    EXPECT_EQ(WrongWayTriangles(*drawn), 0) << what;
    EXPECT_EQ(Mesh::ForScreenRadius(full, c.radiusPixels), drawn) << what << ": built once";
    EXPECT_EQ(Mesh::ForScreenRadius(drawn, 1000), full) << what << ": a near one is the full build again";
    // Every vertex of the coarse sphere is still on the true surface, and the
    // outline's worst gap (a segment's middle) is under half a pixel.
    if (std::string(c.name) == "Sphere") {
      for (const Vertex& v : drawn->vertices) ASSERT_NEAR(glm::length(v.position), 0.5f, 1e-4f) << what;
      const float gap = c.radiusPixels * (1 - std::cos(3.14159265f / static_cast<float>(drawn->roundSegments)));
      EXPECT_LE(gap, 0.5f) << what;
    }
  }
  EXPECT_EQ(Mesh::ForScreenRadius(nullptr, 1), nullptr);
  Mesh::SetCoarserWhenSmall(false);
  EXPECT_EQ(Mesh::ForScreenRadius(Mesh::Primitive("Sphere"), 1), Mesh::Primitive("Sphere")) << "switched off";
  Mesh::SetCoarserWhenSmall(true);
}

// One triangle in glTF's right-handed frame, counter-clockwise seen from +z
// (where its normal points), with the buffer inline.
const char* TRIANGLE_GLTF = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [1, 0, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]}]
})";

class GltfMeshTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Resources::SetRoot(assets_.Root());  // after the reset, which points back at the game's assets
    assets_.Write("Model/Triangle.gltf", TRIANGLE_GLTF);
    assets_.Write("Model/Broken.gltf", "{ not json");
  }
  ::test::TempAssets assets_;
};

TEST_F(GltfMeshTest, AGltfMeshIsMirroredIntoOurFrameWithItsNodeTransformAndWinding) {
  auto mesh = render::LoadMesh("Model/Triangle");
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->vertices.size(), 3u);
  // Node translation x + 1, then x mirrored: glTF's (0,0,0) lands at (-1,0,0).
  ExpectNear(mesh->vertices[0].position, {-1, 0, 0}, "first corner");
  ExpectNear(mesh->vertices[1].position, {-2, 0, 0}, "second corner");
  // Without normals in the file they come from the faces: glTF's +z stays +z.
  ExpectNear(mesh->vertices[0].normal, {0, 0, 1}, "computed normal");
  EXPECT_EQ(WrongWayTriangles(*mesh), 0);
  EXPECT_EQ(render::LoadMesh("Model/Triangle"), mesh) << "cached";
}

TEST_F(GltfMeshTest, AMissingOrBrokenMeshLogsOnceAndGivesNothing) {
  LogCapture log;
  EXPECT_FALSE(render::LoadMesh("Model/Nothing"));
  EXPECT_FALSE(render::LoadMesh("Model/Nothing"));
  EXPECT_EQ(log.Count("render: mesh \"Model/Nothing\" not found"), 1);
  EXPECT_FALSE(render::LoadMesh("Model/Broken"));
  EXPECT_EQ(log.Count("render: mesh \"Model/Broken\" not found"), 1);
  EXPECT_FALSE(render::LoadMesh("../Model/Triangle"));
  EXPECT_TRUE(log.Contains("Resources: refused path \"../Model/Triangle\""));
}

// Indices, offsets, counts and buffer files all come from the file; a bad
// one gives no mesh and a log line, never a read outside the data or a read
// that does not end.
TEST_F(GltfMeshTest, AGltfFileWhoseIndicesOrBuffersPointAnywhereGivesNothing) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
  };
  const std::string buffer = "data:application/octet-stream;base64,"
                             "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA";
  const Case cases[] = {
      {"a buffer that is a device", buffer.c_str(), "/dev/zero"},
      {"a buffer that is a directory", buffer.c_str(), "/tmp"},
      {"an accessor past its view", R"("bufferView": 0, "componentType")", R"("bufferView": 0, "byteOffset": 1, "componentType")"},
      {"an accessor on a missing view", R"("bufferView": 0, "componentType")", R"("bufferView": 5, "componentType")"},
      {"a view on a missing buffer", R"("buffer": 0, "byteLength": 36)", R"("buffer": 3, "byteLength": 36)"},
      {"a count that overflows", R"("count": 3)", R"("count": 4611686018427387904)"},
  };
  for (const Case& c : cases) {
    std::string text = TRIANGLE_GLTF;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, std::strlen(c.from), c.to);
    const auto file = assets_.Write("Model/Bad.gltf", text);
    LogCapture log;
    EXPECT_FALSE(Mesh::LoadFromFile(file)) << c.name;
    ASSERT_FALSE(log.Lines().empty()) << c.name;
    EXPECT_TRUE(log.Lines()[0].text.starts_with("render: ")) << c.name << ": " << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace rendertest
