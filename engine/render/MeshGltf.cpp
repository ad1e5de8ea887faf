// glTF reading for Mesh::LoadFromFile. Geometry only: materials come from the
// MeshRenderer, so embedded images are skipped, never decoded.
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace engine {
namespace {

// Every file the loader opens, the glTF itself and its external buffers,
// goes through the resources' bounded reader: a buffer "uri" naming a device
// or a huge file must not be read without end.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
  std::optional<std::string> bytes = Resources::ReadFile(path);
  if (!bytes) {
    if (err) *err += "cannot read " + path + " (missing, not a regular file or too large)\n";
    return false;
  }
  out->assign(bytes->begin(), bytes->end());
  return true;
}

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  return true;
}

// One component at p, read byte by byte: a file may place its data at any
// offset, which a typed load would need aligned.
bool ReadComponent(const unsigned char* p, int componentType, bool normalized, float& out) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&out, p, sizeof out); return true;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out = normalized ? *p / 255.0f : *p; return true;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p, sizeof s);
      out = normalized ? s / 65535.0f : s;
      return true;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t u;
      std::memcpy(&u, p, sizeof u);
      out = static_cast<float>(u);
      return true;
    }
    default: return false;
  }
}

// Reads accessor element i as up to 4 floats (normalised integers scaled).
// Every index and range comes from the file, so each is checked first.
template <class Fn>
bool ForEachElement(const tinygltf::Model& model, int accessorIndex, Fn fn) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const auto& acc = model.accessors[accessorIndex];
  if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
  const auto& view = model.bufferViews[acc.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const auto& buffer = model.buffers[view.buffer];
  const int components = tinygltf::GetNumComponentsInType(acc.type);
  const int componentSize = tinygltf::GetComponentSizeInBytes(acc.componentType);
  if (components <= 0 || componentSize <= 0) return false;
  const int stride = acc.ByteStride(view) > 0 ? acc.ByteStride(view) : components * componentSize;
  const size_t element = static_cast<size_t>(components) * componentSize;
  const size_t start = view.byteOffset + acc.byteOffset;
  // The last element must end within the buffer; divided, so no product can overflow.
  if (start < view.byteOffset || start > buffer.data.size() || element > buffer.data.size() - start) return false;
  if (acc.count > 1 && (acc.count - 1) > (buffer.data.size() - start - element) / static_cast<size_t>(stride))
    return false;
  for (size_t i = 0; i < acc.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * stride;
    float v[4] = {0, 0, 0, 0};
    for (int c = 0; c < components && c < 4; ++c)
      if (!ReadComponent(p + c * componentSize, acc.componentType, acc.normalized, v[c])) return false;
    fn(i, v);
  }
  return true;
}

Mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Mat4 m;
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
    return m;
  }
  Mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                             static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// For files without normals: each vertex takes the sum of its faces' normals.
// Our winding makes the cross product point inwards, hence the minus.
void SmoothNormals(Mesh& mesh, uint32_t firstVertex) {
  for (uint32_t v = firstVertex; v < mesh.vertices.size(); ++v) mesh.vertices[v].normal = Vec3(0);
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a < firstVertex) continue;
    Vec3 n = -glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                         mesh.vertices[c].position - mesh.vertices[a].position);
    for (uint32_t i : {a, b, c}) mesh.vertices[i].normal += n;
  }
  for (uint32_t v = firstVertex; v < mesh.vertices.size(); ++v) {
    Vec3& n = mesh.vertices[v].normal;
    n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
  }
}

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat4& world, Mesh& out) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return;
  auto pos = prim.attributes.find("POSITION");
  if (pos == prim.attributes.end()) return;
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  // glTF is right-handed; mirroring x brings it into our frame (and flips
  // the winding into ours too).
  ForEachElement(model, pos->second, [&](size_t, const float* v) {
    Vec3 p = Vec3(world * Vec4(v[0], v[1], v[2], 1));
    out.vertices.push_back({{-p.x, p.y, p.z}, {0, 1, 0}, {0, 0}});
  });
  auto normals = prim.attributes.find("NORMAL");
  if (normals != prim.attributes.end())
    ForEachElement(model, normals->second, [&](size_t i, const float* v) {
      if (base + i >= out.vertices.size()) return;
      Vec3 m = glm::normalize(normalMatrix * Vec3(v[0], v[1], v[2]));
      out.vertices[base + i].normal = {-m.x, m.y, m.z};
    });
  if (auto t = prim.attributes.find("TEXCOORD_0"); t != prim.attributes.end())
    ForEachElement(model, t->second, [&](size_t i, const float* v) {
      if (base + i < out.vertices.size()) out.vertices[base + i].uv = {v[0], v[1]};
    });
  const uint32_t count = static_cast<uint32_t>(out.vertices.size()) - base;
  if (prim.indices >= 0) {
    ForEachElement(model, prim.indices, [&](size_t, const float* v) {
      uint32_t i = static_cast<uint32_t>(v[0]);
      out.indices.push_back(base + (i < count ? i : 0));
    });
  } else {
    for (uint32_t i = 0; i < count; ++i) out.indices.push_back(base + i);
  }
  if (normals == prim.attributes.end()) SmoothNormals(out, base);
}

void AppendNode(const tinygltf::Model& model, int index, const Mat4& parent, Mesh& out, int depth) {
  if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
  const auto& node = model.nodes[index];
  Mat4 world = parent * NodeMatrix(node);
  if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size()))
    for (const auto& prim : model.meshes[node.mesh].primitives) AppendPrimitive(model, prim, world, out);
  for (int child : node.children) AppendNode(model, child, world, out, depth + 1);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::LoadFromFile(const std::filesystem::path& file) {
  tinygltf::Model model;
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  loader.SetFsCallbacks({&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadWholeFile, &tinygltf::WriteWholeFile,
                         nullptr});
  std::string err, warn;
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                         : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
  if (!ok) {
    Log::Error("render: cannot read the glTF mesh " + file.string() + (err.empty() ? "" : ": " + err));
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = file.stem().string();
  const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (scene < static_cast<int>(model.scenes.size())) {
    for (int node : model.scenes[scene].nodes) AppendNode(model, node, Mat4(1.0f), *mesh, 0);
  } else {
    // No scene: every node that is nobody's child is a root.
    std::vector<bool> isChild(model.nodes.size(), false);
    for (const auto& node : model.nodes)
      for (int child : node.children)
        if (child >= 0 && child < static_cast<int>(isChild.size())) isChild[child] = true;
    for (size_t i = 0; i < model.nodes.size(); ++i)
      if (!isChild[i]) AppendNode(model, static_cast<int>(i), Mat4(1.0f), *mesh, 0);
  }
  if (mesh->indices.empty()) {
    Log::Error("render: the glTF file holds no triangles: " + file.string());
    return nullptr;
  }
  mesh->ComputeBounds();
  return mesh;
}

}  // namespace engine
