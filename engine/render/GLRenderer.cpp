// The OpenGL renderer: per camera the sky, the opaque meshes, the transparent
// meshes far to near, the particles and the 3D texts; then the canvases.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/DrawnList.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/Font.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

using namespace gl;

// ---- Shaders ------------------------------------------------------------------
// Written once for GLSL 3.30 and GLSL ES 3.00; the version line is added at start-up.

// Built twice, with TEXTURED defined and without: a mesh without a texture
// neither fetches nor passes on texture coordinates, which on a software
// rasteriser costs a good part of every vertex and triangle. Each instance
// brings its whole transform to the clip space, made once per mesh on the
// CPU rather than twice more for every vertex (a software rasteriser runs
// the vertex stage on the drawing thread).
const char* MESH_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModelViewProjection;  // per instance, locations 4 to 7
#ifndef FLAT
layout(location = 8) in mat3 aNormalMatrix;         // per instance, locations 8 to 10
out vec3 vNormal;
out float vDepth;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
void main() {
  gl_Position = aModelViewProjection * vec4(aPosition, 1.0);
#ifndef FLAT
  vDepth = gl_Position.w;  // a perspective projection's w is the view depth
  vNormal = aNormalMatrix * aNormal;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

// The fog both the meshes and the quads fade into, by view depth; the fragment
// shaders below are compiled with this in front of them.
const char* FOG_FS = R"(
uniform int uFog;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
vec3 Fogged(vec3 rgb, float depth) {
  if (uFog != 1) return rgb;
  float f = clamp((uFogRange.y - depth) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
  return mix(uFogColour, rgb, f);
}
)";

const char* MESH_FS = R"(
#ifdef FLAT
out vec4 fragColour;
uniform vec4 uColour;
void main() { fragColour = uColour; }
#else
in vec3 vNormal;
in float vDepth;
uniform vec4 uColour;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColour;
void main() {
  vec4 c = uColour;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
  if (uLit == 1) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    c.rgb *= uAmbient + uLightColour * diffuse;
  }
  c.rgb = Fogged(c.rgb, vDepth);
  fragColour = c;
}
#endif
)";

// A triangle that covers the viewport; the fragment finds its view ray.
const char* SKY_VS = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(
in vec2 vNdc;
uniform mat4 uCameraRotation;
uniform vec2 uTanHalf;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColour;
void main() {
  vec3 dir = normalize(mat3(uCameraRotation) * vec3(vNdc * uTanHalf, 1.0));
  vec4 c;
  if (uTextured == 1) {
    // Wrapped around the camera: u along the horizon, v from the top down.
    float u = atan(dir.x, dir.z) / 6.2831853 + 0.5;
    float v = acos(clamp(dir.y, -1.0, 1.0)) / 3.1415927;
    c = uZenith * texture(uTexture, vec2(u, v));
  } else {
    float t = pow(clamp(dir.y, 0.0, 1.0), 0.5);
    c = mix(uHorizon, uZenith, t);
  }
  fragColour = vec4(c.rgb, 1.0);
}
)";

const char* QUAD_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out float vDepth;
void main() {
  vec4 view = uView * vec4(aPosition, 1.0);
  vDepth = view.z;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uProjection * view;
}
)";

const char* QUAD_FS = R"(
in vec2 vUv;
in vec4 vColour;
in float vDepth;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  vec4 c = vColour * texture(uTexture, vUv);
  c.rgb = Fogged(c.rgb, vDepth);
  fragColour = c;
}
)";

class Program {
 public:
  // driver names the context's driver, for the shader cache's keys.
  bool Build(const std::string& header, const std::string& vs, const std::string& fs, const char* name,
             const std::string& driver) {
    const std::string vsText = header + vs, fsText = header + fs;
    const bool cached = CacheUsable();
    const uint64_t key = cached ? render::ShaderCache::Key(driver, vsText + '\0' + fsText) : 0;
    if (cached && FromCache(key)) return true;
    GLuint v = Compile(GL_VERTEX_SHADER, vsText, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fsText, name);
    if (!v || !f) return false;
    id_ = CreateProgram();
    if (cached) gl::ProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    AttachShader(id_, v);
    AttachShader(id_, f);
    LinkProgram(id_);
    DeleteShader(v);
    DeleteShader(f);
    GLint ok = 0;
    GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      GetProgramInfoLog(id_, sizeof log, nullptr, log);
      Log::Error(std::string("render: the ") + name + " shader does not link: " + log);
      return false;
    }
    if (cached) KeepInCache(key);
    return true;
  }
  // Compiles and links without asking how it went, so the driver builds the
  // program while the page goes on drawing; Linked asks once Done says the
  // driver has finished (asking earlier would wait for it).
  void Start(const std::string& header, const std::string& vs, const std::string& fs, const char* name) {
    name_ = name;
    vertex_ = Source(GL_VERTEX_SHADER, header + vs);
    fragment_ = Source(GL_FRAGMENT_SHADER, header + fs);
    id_ = CreateProgram();
    AttachShader(id_, vertex_);
    AttachShader(id_, fragment_);
    LinkProgram(id_);
  }
  bool Done() const {
    GLint done = 0;
    GetProgramiv(id_, GL_COMPLETION_STATUS_KHR, &done);
    return done != 0;
  }
  bool Linked() {
    GLint ok = 0;
    GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      for (GLuint shader : {vertex_, fragment_}) {
        char log[1024] = {};
        GetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (log[0]) Log::Error(std::string("render: the ") + name_ + " shader does not compile: " + log);
      }
      char log[1024] = {};
      GetProgramInfoLog(id_, sizeof log, nullptr, log);
      Log::Error(std::string("render: the ") + name_ + " shader does not link: " + log);
    }
    DeleteShader(vertex_);
    DeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    return ok != 0;
  }
  void Use() const { UseProgram(id_); }
  bool Started() const { return id_ != 0; }
  GLint At(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = GetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
  }
  // By name, or by a location from At kept for uniforms set on every draw.
  template <class T>
  void Set(const char* u, const T& v) {
    Set(At(u), v);
  }
  void Set(GLint at, int v) { Uniform1i(at, v); }
  void Set(GLint at, Vec2 v) { Uniform2f(at, v.x, v.y); }
  void Set(GLint at, Vec3 v) { Uniform3f(at, v.x, v.y, v.z); }
  void Set(GLint at, const Color& c) { Uniform4f(at, c.r, c.g, c.b, c.a); }
  void Set(GLint at, const Mat4& m) { UniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }
  void Release() {
    if (id_) DeleteProgram(id_);
    id_ = 0;
  }

 private:
  static bool CacheUsable() {
    if (!render::ShaderCache::Enabled() || !gl::GetProgramBinary || !gl::ProgramBinary || !gl::ProgramParameteri)
      return false;
    GLint formats = 0;
    GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
  }

  // The program from its kept binary; false (and the entry forgotten) when
  // there is none or the driver refuses it.
  bool FromCache(uint64_t key) {
    std::optional<render::ShaderCache::Binary> binary = render::ShaderCache::Find(key);
    if (!binary) return false;
    id_ = CreateProgram();
    gl::ProgramBinary(id_, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = 0;
    GetProgramiv(id_, GL_LINK_STATUS, &ok);
    while (GetError() != GL_NO_ERROR) {
    }
    if (ok) return true;
    DeleteProgram(id_);
    id_ = 0;
    render::ShaderCache::Forget(key);
    return false;
  }

  void KeepInCache(uint64_t key) {
    GLint length = 0;
    GetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    render::ShaderCache::Binary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    gl::GetProgramBinary(id_, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    render::ShaderCache::Store(key, std::move(binary));
  }

  static GLuint Source(GLenum type, const std::string& source) {
    GLuint s = CreateShader(type);
    const char* text = source.c_str();
    ShaderSource(s, 1, &text, nullptr);
    CompileShader(s);
    return s;
  }
  static GLuint Compile(GLenum type, const std::string& source, const char* name) {
    GLuint s = Source(type, source);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      GetShaderInfoLog(s, sizeof log, nullptr, log);
      Log::Error(std::string("render: the ") + name + " shader does not compile: " + log);
      DeleteShader(s);
      return 0;
    }
    return s;
  }
  GLuint id_ = 0;
  GLuint vertex_ = 0, fragment_ = 0;  // between Start and Linked
  const char* name_ = "";
  std::map<std::string, GLint, std::less<>> locations_;
};

// Whether the driver builds programs in the background and says when it is
// done (a browser's KHR_parallel_shader_compile); the desktop builds at once.
bool ParallelShaderCompile() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return Module.ctx && Module.ctx.getExtension('KHR_parallel_shader_compile') ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The scene-wide look a camera draws with.
struct Environment {
  bool fog = false;
  Color fogColour;
  Vec2 fogRange{0, 1};
  std::shared_ptr<Material> sky;
  Vec3 lightDirection{0, -1, 0};
  Color lightColour = Color::Black();
  Color ambient = Color::White();
};

// What a mesh's instance attributes hold: its placement as the camera sees
// it and the matrix that turns its normals into the world.
struct MeshInstance {
  Mat4 modelViewProjection;
  glm::mat3 normalMatrix;
};
constexpr GLuint INSTANCE_MODEL_AT = 4, INSTANCE_NORMAL_AT = 8;

// One mesh in a camera's view this frame. Its renderer holds the mesh and
// the material for the whole frame.
struct MeshDraw {
  const Mesh* mesh;
  const Material* material;  // null: plain white, lit (and for a fogged mesh)
  MeshInstance instance;
  Color colour;
  bool mirrored;  // its transform turns it inside out
  // Wholly beyond the end of the fog: every pixel of it is the fog's colour,
  // so it is drawn in that flat colour, without its normals and depth.
  bool fogged;
};

// Where a draw stands in the order meshes are drawn.
struct DrawOrder {
  float depth;
  uint32_t draw;  // in the camera pass's draws
};

// Draws that differ only in their placement, made in one instanced call.
struct MeshBatch {
  const Mesh* mesh;
  const Material* material;
  Color colour;
  bool mirrored, fogged;
  size_t first, count;  // in the frame's instances
};

bool SameBatch(const MeshBatch& b, const MeshDraw& d) {
  return b.mesh == d.mesh && b.material == d.material && b.colour == d.colour && b.mirrored == d.mirrored &&
         b.fogged == d.fogged;
}

size_t BatchHash(const MeshDraw& d) {
  size_t h = std::hash<const void*>()(d.mesh) * 31 + std::hash<const void*>()(d.material);
  for (float c : {d.colour.r, d.colour.g, d.colour.b, d.colour.a}) h = h * 31 + std::hash<float>()(c + 0.0f);  // -0 as 0
  return h * 4 + (d.mirrored ? 2 : 0) + (d.fogged ? 1 : 0);
}

class GLRenderer final : public Renderer {
 public:
  static constexpr int TEXTURE_UNITS = 8;  // ES 3.0 promises 16 to fragment shaders; one more for uploads

  ~GLRenderer() override { Release(); }

  bool Init() {
    if (!gl::Loaded() && !gl::Load()) return false;
    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    const bool es = version && std::strstr(version, "OpenGL ES");
    const std::string header = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    header_ = header;
    const std::string fog = FOG_FS;
    const char* vendor = reinterpret_cast<const char*>(GetString(GL_VENDOR));
    const char* device = reinterpret_cast<const char*>(GetString(GL_RENDERER));
    driver_ = std::string(vendor ? vendor : "?") + "\n" + (device ? device : "?") + "\n" + (version ? version : "?");
    if (ParallelShaderCompile()) {
      // Every program starts building now; the frames draw once all are built.
      building_ = true;
      skyProgram_.Start(header, SKY_VS, SKY_FS, "sky");
      quadProgram_.Start(header, QUAD_VS, fog + QUAD_FS, "quad");
      for (bool textured : {false, true})
        meshPrograms_[textured ? 1 : 0].program.Start(MeshHeader(textured), MESH_VS, std::string(FOG_FS) + MESH_FS,
                                                      MeshName(textured));
    } else if (!skyProgram_.Build(header, SKY_VS, SKY_FS, "sky", driver_) ||
               !quadProgram_.Build(header, QUAD_VS, fog + QUAD_FS, "quad", driver_)) {
      return false;
    } else {
      quadTextureAt_ = quadProgram_.At("uTexture");
    }
    GenBuffers(1, &instanceVbo_);
    GenVertexArrays(1, &emptyVao_);
    GenVertexArrays(1, &quadVao_);
    GenBuffers(1, &quadVbo_);
    BindVertexArray(quadVao_);
    BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(render::DrawVertex);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::DrawVertex, position)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::DrawVertex, uv)));
    EnableVertexAttribArray(3);
    VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(render::DrawVertex, colour)));
    BindVertexArray(0);
    white_ = Image::Make(1, 1, 0xFFFFFFFF);
    softwareRasteriser_ = device && (std::strstr(device, "llvmpipe") || std::strstr(device, "softpipe"));
    // Sprites found from now on are decoded by workers while their frame is built.
    render::PictureDecoder::SetEnabled(true);
    Font::PrefetchAll();
    Log::Info(std::string("render: OpenGL ") + (version ? version : "?") + " on " + (device ? device : "?"));
    return true;
  }

  bool IsNull() const override { return false; }
  int FramesRendered() const override { return frames_; }
  void SpreadLoading(double budgetMs) override { loadBudgetMs_ = budgetMs; }

  void Prepare(double budgetMs) override {
    if (!ProgramsBuilt()) return;
    const double spread = loadBudgetMs_;
    loadBudgetMs_ = budgetMs;
    loadedMs_ = 0;
    // The mesh programs start building in one frame and are asked how it
    // went in a later one: asking at once would wait for the driver.
    for (bool textured : {false, true}) {
      MeshProgram& m = meshPrograms_[textured ? 1 : 0];
      if (m.built || m.failed) continue;
      if (!m.started) {
        m.program.Start(MeshHeader(textured), MESH_VS, std::string(FOG_FS) + MESH_FS, MeshName(textured));
        m.started = true;
      } else if (MayLoad()) {
        const Loading loading(*this);
        BuildMeshProgram(m, textured);
        current_ = nullptr;  // the next use binds its program again
      }
    }
    for (ui::Text* text : GameObject::FindObjectsOfType<ui::Text>()) {
      if (!MayLoad()) break;
      const Loading loading(*this);
      Font::Find(text->font);
    }
    DrawnList<MeshRenderer>::ForEach([&](MeshRenderer* r) {
      if (r->MeshLoaded() || !MayLoad()) return;
      const Loading loading(*this);
      if (const auto& mesh = r->GetMesh(); mesh && !mesh->indices.empty()) Upload(mesh);
    });
    loadBudgetMs_ = spread;
    whole_ = true;
  }
  bool LastFrameWhole() const override { return whole_; }
  Stats LastFrameStats() const override { return stats_; }

  void RenderFrame(int width, int height) override {
    stats_ = {};
    loadedMs_ = 0;
    whole_ = true;
    width_ = width;
    height_ = height;
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(0, 0, width, height);
    Disable(GL_SCISSOR_TEST);
    DepthMask(GL_TRUE);
    if (!ProgramsBuilt()) {
      ClearColor(0, 0, 0, 1);
      Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;  // the page's loading screen stays over the canvas meanwhile
    }
    auto cameras = Camera::AllCameras();
    if (cameras.empty()) {
      ClearColor(0, 0, 0, 1);
      Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Environment env = GatherEnvironment();
    canvas_.Clear();
    render::BuildCanvases(canvas_);
    const bool covered = DropCoveredCanvas();
    // Pictures that canvases show are drawn before the screen's cameras.
    for (Camera* camera : cameras)
      if (!camera->targetTexture.empty()) DrawCamera(*camera, env);
    // The screen's cameras draw into the scene picture when it is smaller
    // than the screen, stretched over it before the canvases.
    const Target* scene = covered ? nullptr : SceneTarget(cameras);
    for (Camera* camera : cameras)
      if (camera->targetTexture.empty() && !covered) DrawCamera(*camera, env, scene);
    if (scene) DrawScene();
    DrawCanvases();
    ++frames_;
  }

  Image ReadPixels() override { return Read(0); }
  void Finish() override { gl::Finish(); }

  void KeepFrame() override {
    if (width_ <= 0 || height_ <= 0) return;
    if (!keptFbo_ || keptWidth_ != width_ || keptHeight_ != height_) MakeKeptTarget();
    BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo_);
    BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  Image ReadKeptFrame() override { return keptFbo_ ? Read(keptFbo_, keptWidth_, keptHeight_) : Image{}; }

 private:
  struct Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  };

  struct GpuMesh {
    std::shared_ptr<const Mesh> mesh;  // keeps the address from being reused
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    Vec3 lo{0}, hi{0};  // the box round the vertices uploaded
  };
  struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    const uint8_t* data = nullptr;
    uint64_t decoding = 0;
    bool opaque = false;  // every pixel at full alpha

    // Still the texture of image: the same size, the same pixels, or the same
    // decoding of the same file once its pixels were let go.
    bool Shows(const Image& image) const {
      return width == image.width && height == image.height && data == image.rgba.data() &&
             decoding == image.decoding;
    }
  };

  // ---- Resources on the GPU ----

  const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    g.mesh = mesh;
    g.count = static_cast<GLsizei>(mesh->indices.size());
    BoundVertices(*mesh, g.lo, g.hi);
    GenVertexArrays(1, &g.vao);
    GenBuffers(1, &g.vbo);
    GenBuffers(1, &g.ibo);
    BindVertexArray(g.vao);
    BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    for (GLuint column = 0; column < 4; ++column) {
      EnableVertexAttribArray(INSTANCE_MODEL_AT + column);
      VertexAttribDivisor(INSTANCE_MODEL_AT + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
      EnableVertexAttribArray(INSTANCE_NORMAL_AT + column);
      VertexAttribDivisor(INSTANCE_NORMAL_AT + column, 1);
    }
    BindVertexArray(0);
    return meshes_.emplace(mesh.get(), std::move(g)).first->second;
  }

  // Measured here rather than taken from the mesh: the box must hold the very
  // vertices the GPU has, whoever built the mesh.
  static void BoundVertices(const Mesh& mesh, Vec3& lo, Vec3& hi) {
    if (mesh.vertices.empty()) return;
    lo = hi = mesh.vertices[0].position;
    for (const Vertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  }

  // Whether the box from lo to hi, placed by modelViewProjection, lies wholly
  // beyond one side of the view. Such a mesh would be clipped away whole, so
  // it is not drawn: on a software rasteriser its vertices would still be
  // shaded and clipped on the drawing thread. nearest is the least clip w of
  // the box's corners (with a perspective, the view depth of its nearest
  // point); no vertex of the mesh has a smaller one.
  static bool OutsideView(const Mat4& modelViewProjection, const Vec3& lo, const Vec3& hi, float& nearest) {
    int beyond[6] = {};
    nearest = INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec4 c = modelViewProjection *
                     Vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1.0f);
      nearest = std::min(nearest, c.w);
      beyond[0] += c.x < -c.w;
      beyond[1] += c.x > c.w;
      beyond[2] += c.y < -c.w;
      beyond[3] += c.y > c.w;
      beyond[4] += c.z < -c.w;
      beyond[5] += c.z > c.w;
    }
    return std::find(std::begin(beyond), std::end(beyond), 8) != std::end(beyond);
  }

  // The texture of an image, uploaded on first use (and again when its pixels moved).
  GLuint TextureFor(const Image* image) {
    if (const std::string* name = render::RenderTargetName(image)) {
      auto target = targets_.find(*name);
      return target != targets_.end() ? target->second.colour : TextureFor(&white_);
    }
    auto it = textures_.find(image);
    if (it != textures_.end() && it->second.Shows(*image)) return it->second.id;
    if (image != &white_ && !MayLoad()) return TextureFor(&white_);
    const Loading loading(*this);
    GpuTexture t = it != textures_.end() ? it->second : GpuTexture{};
    if (!t.id) GenTextures(1, &t.id);
    ActiveTexture(GL_TEXTURE0 + TEXTURE_UNITS);  // a unit of its own, so the cached bindings stay
    BindTexture(GL_TEXTURE_2D, t.id);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (std::optional<render::DecodedPicture> ready = render::PictureDecoder::Take(*image)) {
      UploadLevels(ready->levels);
      t.opaque = ready->opaque;
    } else {
      Image decoded;
      const Image& pixels = PixelsOf(*image, decoded);
      UploadMipmaps(pixels);
      t.opaque = render::AllOpaque(pixels);
    }
    LetPixelsGo(*image);
    t.width = image->width;
    t.height = image->height;
    t.data = image->rgba.data();
    t.decoding = image->decoding;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[image] = t;
    return t.id;
  }

  // The image's pixels, decoded again from its file into decoded when they were let go.
  const Image& PixelsOf(const Image& image, Image& decoded) const {
    if (!image.PixelsLetGo()) return image;
    decoded = Image::LoadPng(image.source);
    return decoded.Empty() ? white_ : decoded;
  }

  // A picture decoded from a file is not needed on the CPU once it is on the
  // GPU: the file gives it again for a new context. The pictures are the
  // sprites' own, never const, so taking their pixels here is sound.
  static void LetPixelsGo(const Image& image) {
    if (image.source.empty()) return;
    std::vector<uint8_t>().swap(const_cast<Image&>(image).rgba);
  }

  // Every level down to 1x1, made on the CPU rather than by glGenerateMipmap:
  // Mesa's software rasteriser makes them with a draw per level and compiles
  // its blit shaders on the first, which cost more at start-up than the
  // pictures' decoding.
  static void UploadMipmaps(const Image& image) {
    UploadLevel(0, image);
    Image level;
    const Image* above = &image;
    for (GLint i = 1; above->width > 1 || above->height > 1; ++i) {
      level = above->HalfSize();
      UploadLevel(i, level);
      above = &level;
    }
  }
  // The same levels, made by a worker.
  static void UploadLevels(const std::vector<Image>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) UploadLevel(static_cast<GLint>(i), levels[i]);
  }
  static void UploadLevel(GLint level, const Image& image) {
    TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  }

  // Binds the image's texture and returns its unit. Textures stay bound to
  // their units between draws: switching a sampler uniform is far cheaper
  // than rebinding (on Mesa's software rasteriser it halves a canvas's cost).
  GLint BindImage(const Image* image) {
    if (!image || image->Empty()) image = &white_;
    const GLuint id = TextureFor(image);
    for (int u = 0; u < TEXTURE_UNITS; ++u)
      if (units_[u] == id) return u;
    const int u = nextUnit_;
    nextUnit_ = (nextUnit_ + 1) % TEXTURE_UNITS;
    ActiveTexture(GL_TEXTURE0 + u);
    BindTexture(GL_TEXTURE_2D, id);
    units_[u] = id;
    return u;
  }

  const Image* MaterialImage(const Material* m) {
    if (!m || m->texture.empty()) return nullptr;
    auto sprite = Sprite::Find(m->texture);
    return sprite ? &sprite->image : nullptr;
  }

  // ---- The scene ----

  Environment GatherEnvironment() {
    Environment env;
    if (RenderSettings* s = RenderSettings::Active()) {
      env.fog = s->fog;
      env.fogColour = s->fogColour;
      env.fogRange = {s->fogStart, s->fogEnd};
      env.sky = s->GetSkyMaterial();
    }
    if (engine::Light* light = engine::Light::Main()) UseLight(env, *light);
    return env;
  }

  static void UseLight(Environment& env, const engine::Light& light) {
    env.lightDirection = light.Direction();
    env.lightColour = Scaled(light.colour, light.intensity);
    env.ambient = light.ambientColour;
  }

  // A camera with a light beside it (a preview stage's own rig) is lit by that
  // light, not by the scene's main one, which may shine on the stage from behind.
  static const engine::Light* RigLight(const Camera& camera) {
    const Transform* rig = camera.GetTransform()->Parent();
    if (!rig) return nullptr;
    for (int i = 0; i < rig->ChildCount(); ++i)
      if (auto* light = rig->GetChild(i)->GetGameObject()->GetComponent<engine::Light>())
        if (light->IsActiveAndEnabled()) return light;
    return nullptr;
  }

  // scene: the picture a screen's camera draws into instead of the screen,
  // its viewport scaled to the picture's size.
  void DrawCamera(Camera& camera, const Environment& sceneEnv, const Target* scene = nullptr) {
    Environment env = sceneEnv;
    if (const engine::Light* own = RigLight(camera)) UseLight(env, *own);
    Vec4 px = camera.PixelRect();
    if (scene) px *= Vec4(static_cast<float>(scene->width) / static_cast<float>(width_),
                          static_cast<float>(scene->height) / static_cast<float>(height_),
                          static_cast<float>(scene->width) / static_cast<float>(width_),
                          static_cast<float>(scene->height) / static_cast<float>(height_));
    GLint x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
    const GLsizei w = static_cast<GLsizei>(px.z), h = static_cast<GLsizei>(px.w);
    if (w <= 0 || h <= 0) return;
    if (scene) {
      BindFramebuffer(GL_FRAMEBUFFER, scene->fbo);
    } else if (!camera.targetTexture.empty()) {
      // A picture of the viewport's size, drawn from its corner.
      BindFramebuffer(GL_FRAMEBUFFER, TargetFor(camera.targetTexture, w, h).fbo);
      x = y = 0;
    }
    Viewport(x, y, w, h);
    Enable(GL_SCISSOR_TEST);
    Scissor(x, y, w, h);
    const Mat4 view = camera.ViewMatrix();
    const Mat4 projection = camera.ProjectionMatrix();
    pixelsPerUnit_ = 0.5f * static_cast<float>(h) * projection[1][1];
    const Material* sky = ClearFor(camera, env);
    DrawMeshes(camera, view, projection, env, sky);
    DrawWorldQuads(camera, view, projection, env);
    Disable(GL_SCISSOR_TEST);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(0, 0, width_, height_);
  }


  // The picture the scene is drawn into at the render scale: null at full
  // scale or when no camera draws on the screen, and let go then.
  const Target* SceneTarget(const std::vector<Camera*>& cameras) {
    const float scale = render::RenderScale::Current();
    const bool onScreen = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) { return c->targetTexture.empty(); });
    const int w = std::max(1, static_cast<int>(std::lround(width_ * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ * scale)));
    if (!onScreen || (w >= width_ && h >= height_)) {
      if (auto it = targets_.find(SCENE_TARGET); it != targets_.end()) ReleaseTarget(it->second);
      return nullptr;
    }
    return &TargetFor(SCENE_TARGET, w, h);
  }

  // The quad program set to draw in screen pixels over the whole screen, no depth.
  void UseScreenQuads() {
    Viewport(0, 0, width_, height_);
    quadProgram_.Use();
    quadProgram_.Set("uView", Mat4(1.0f));
    quadProgram_.Set("uProjection", render::ScreenOrthoGL(static_cast<float>(width_), static_cast<float>(height_)));
    quadProgram_.Set("uFog", 0);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
  }

  // The scene picture over the whole screen, filtered, without blending.
  void DrawScene() {
    UseScreenQuads();
    Disable(GL_BLEND);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    scene_.Clear();
    // The picture's rows run bottom first.
    scene_.Quad(render::RenderTargetImage(SCENE_TARGET), {Vec3(0, 0, 0), Vec3(0, h, 0), Vec3(w, h, 0), Vec3(w, 0, 0)},
                {0, 1}, {1, 0}, Color{1, 1, 1, 1});
    DrawQuads(scene_);
    Enable(GL_DEPTH_TEST);
  }

  // The framebuffer of a named picture, made or resized to w x h.
  const Target& TargetFor(const std::string& name, int w, int h) {
    Target& t = targets_[name];
    if (t.fbo && t.width == w && t.height == h) return t;
    ReleaseTarget(t);
    GenFramebuffers(1, &t.fbo);
    GenTextures(1, &t.colour);
    GenRenderbuffers(1, &t.depth);
    ActiveTexture(GL_TEXTURE0 + TEXTURE_UNITS);
    BindTexture(GL_TEXTURE_2D, t.colour);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("render: cannot make the picture \"" + name + "\"");
    t.width = w;
    t.height = h;
    std::fill(std::begin(units_), std::end(units_), 0u);  // the texture ids may have been reused
    return t;
  }

  void ReleaseTarget(Target& t) {
    if (t.fbo) DeleteFramebuffers(1, &t.fbo);
    if (t.colour) DeleteTextures(1, &t.colour);
    if (t.depth) DeleteRenderbuffers(1, &t.depth);
    t = {};
  }

  // Clears for the camera; the sky it shows instead of a colour, if any, is
  // left to DrawMeshes.
  const Material* ClearFor(Camera& camera, const Environment& env) {
    DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
      case CameraClearFlags::Skybox:
        if (env.sky) {
          Clear(GL_DEPTH_BUFFER_BIT);
          return env.sky.get();
        }
        [[fallthrough]];
      case CameraClearFlags::SolidColor: {
        const Color& c = camera.backgroundColor;
        ClearColor(c.r, c.g, c.b, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return nullptr;
      }
      case CameraClearFlags::Depth: Clear(GL_DEPTH_BUFFER_BIT); return nullptr;
      case CameraClearFlags::Nothing: return nullptr;
    }
    return nullptr;
  }

  // Drawn after the opaque meshes, at the far plane and tested against their
  // depth: it fills only the pixels they left, so it is not shaded under them
  // (on a software rasteriser its per-pixel directions cost a whole pass).
  void DrawSky(Camera& camera, const Material& sky) {
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_FALSE);
    Disable(GL_CULL_FACE);
    Disable(GL_BLEND);
    skyProgram_.Use();
    const Quat rotation = camera.GetTransform()->Rotation();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    skyProgram_.Set("uCameraRotation", glm::mat4_cast(rotation));
    skyProgram_.Set("uTanHalf", Vec2(tanHalf * camera.Aspect(), tanHalf));
    skyProgram_.Set("uZenith", sky.colour);
    skyProgram_.Set("uHorizon", sky.hasHorizonColour ? sky.horizonColour : sky.colour);
    const Image* texture = MaterialImage(&sky);
    skyProgram_.Set("uTextured", texture ? 1 : 0);
    skyProgram_.Set("uTexture", BindImage(texture));
    BindVertexArray(emptyVao_);
    DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    DepthMask(GL_TRUE);
  }

  // Fills draws_ with the meshes in the camera's view and opaqueOrder_ and
  // transparentOrder_ with the order each kind is drawn in.
  void CollectMeshes(Camera& camera, const Mat4& view, const Mat4& viewProjection, const Environment& env) {
    draws_.clear();
    opaqueOrder_.clear();
    transparentOrder_.clear();
    const auto mask = static_cast<uint32_t>(camera.cullingMask);
    // A little past the fog's end, so that no pixel's depth can round back into the fog.
    const float fogged = env.fog ? env.fogRange.y + std::fabs(env.fogRange.y) * 1e-3f + 1e-2f : INFINITY;
    const Color fogColour{env.fogColour.r, env.fogColour.g, env.fogColour.b, 1};
    DrawnList<MeshRenderer>::ForEach([&](MeshRenderer* r) {
      if (!render::OnLayers(r->GetGameObject()->Layer(), mask)) return;
      const bool load = !r->MeshLoaded();
      if (load && !MayLoad()) return;
      std::optional<Loading> loading;
      if (load) loading.emplace(*this);
      const std::shared_ptr<const Mesh>& mesh = r->GetMesh();
      if (!mesh || mesh->indices.empty()) return;
      const GpuMesh& g = Upload(mesh);
      loading.reset();
      const Mat4& model = r->GetTransform()->LocalToWorld();
      const Mat4 modelViewProjection = viewProjection * model;
      float nearest = 0;
      if (OutsideView(modelViewProjection, g.lo, g.hi, nearest)) return;
      const Mesh* drawn = mesh.get();
      if (mesh->roundSegments != 0) {
        // A ball far off or small on screen is drawn from fewer triangles.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float depth = (modelViewProjection * Vec4((g.lo + g.hi) * 0.5f, 1)).w;
        const float radius = depth > 1e-4f ? 0.5f * scale * pixelsPerUnit_ / depth : INFINITY;
        if (auto coarse = Mesh::ForScreenRadius(mesh, radius); coarse.get() != drawn) {
          Upload(coarse);
          drawn = coarse.get();  // the coarser builds live as long as the program
        }
      }
      const Material* material = r->GetMaterial().get();
      const Color colour = r->EffectiveColour();
      const glm::mat3 linear(model);
      MeshDraw d{drawn, material, {modelViewProjection, {}}, colour, glm::determinant(linear) < 0, false};
      // Past the fog's end the fog's colour replaces the lit one (the alpha
      // stays); a texture's alpha would not, so textured meshes keep theirs.
      d.fogged = nearest > fogged && (!material || material->texture.empty());
      if (d.fogged) {
        d.material = nullptr;
        d.colour = {fogColour.r, fogColour.g, fogColour.b, colour.a};
      } else {
        d.instance.normalMatrix = glm::transpose(glm::inverse(linear));
      }
      const bool blended = (material && material->transparent) || colour.a < 0.999f;
      (blended ? transparentOrder_ : opaqueOrder_).push_back({(view * model[3]).z, static_cast<uint32_t>(draws_.size())});
      draws_.push_back(d);
    });
    // Near to far for the opaque, so hidden pixels fail the depth test before
    // they are shaded; far to near for the blended, so they layer correctly.
    // Equals keep the order their renderers were enabled in (the draw index
    // decides, so no sort needs a buffer of its own).
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [](const DrawOrder& a, const DrawOrder& b) {
      return a.depth < b.depth || (a.depth == b.depth && a.draw < b.draw);
    });
    std::sort(transparentOrder_.begin(), transparentOrder_.end(), [](const DrawOrder& a, const DrawOrder& b) {
      return a.depth > b.depth || (a.depth == b.depth && a.draw < b.draw);
    });
  }

  // Puts the program in use with the camera pass's fog.
  void SetFogUniforms(Program& p, const Environment& env) {
    p.Use();
    p.Set("uFog", env.fog ? 1 : 0);
    p.Set("uFogColour", Rgb(env.fogColour));
    p.Set("uFogRange", env.fogRange);
  }

  // A mesh program and the locations of the uniforms each batch sets.
  struct MeshProgram {
    Program program;
    bool built = false, failed = false;
    bool started = false;  // compiled and linked in the background, not yet asked how it went
    GLint colour = -1, lit = -1, texture = -1;
    int pass = -1;  // the camera pass its scene uniforms were last set for
    // The values the per-batch uniforms hold (none before the first set).
    std::optional<Color> heldColour;
    std::optional<int> heldLit, heldTexture;
  };

  static const char* MeshName(bool textured) { return textured ? "textured mesh" : "mesh"; }
  std::string MeshHeader(bool textured) const { return textured ? header_ + "#define TEXTURED\n" : header_; }

  void FindMeshUniforms(MeshProgram& m) {
    m.colour = m.program.At("uColour");
    m.lit = m.program.At("uLit");
    m.texture = m.program.At("uTexture");  // -1 without a texture: setting it does nothing
  }

  // True once the programs started in the background are built (at once
  // when none were); a sky or quad program that fails leaves nothing drawn.
  bool ProgramsBuilt() {
    if (!building_) return !programsFailed_;
    if (!skyProgram_.Done() || !quadProgram_.Done()) return false;
    for (MeshProgram& m : meshPrograms_)
      if (m.program.Started() && !m.program.Done()) return false;
    building_ = false;
    const bool sky = skyProgram_.Linked(), quad = quadProgram_.Linked();
    programsFailed_ = !sky || !quad;
    if (quad) quadTextureAt_ = quadProgram_.At("uTexture");
    for (MeshProgram& m : meshPrograms_) {
      if (!m.program.Started()) continue;  // built on first use
      m.built = m.program.Linked();
      m.failed = !m.built;
      if (m.built) FindMeshUniforms(m);
    }
    return !programsFailed_;
  }

  void BuildMeshProgram(MeshProgram& m, bool textured) {
    m.built = m.started ? m.program.Linked()
                        : m.program.Build(MeshHeader(textured), MESH_VS, std::string(FOG_FS) + MESH_FS, MeshName(textured), driver_);
    m.failed = !m.built;
    FindMeshUniforms(m);
  }

  // The variant for textured meshes, untextured ones or the flat colour of
  // the fogged, built on first use and in use, with the camera pass's
  // uniforms set; null if it cannot build.
  MeshProgram* UseMeshProgram(bool textured, bool flat = false) {
    MeshProgram& m = meshPrograms_[flat ? FLAT_MESH : textured ? 1 : 0];
    if (!m.built && !m.failed) {
      if (flat) {
        m.built = m.program.Build(header_ + "#define FLAT\n", MESH_VS, std::string(FOG_FS) + MESH_FS, "flat mesh", driver_);
        m.failed = !m.built;
        FindMeshUniforms(m);
      } else {
        BuildMeshProgram(m, textured);
      }
    }
    if (!m.built) return nullptr;
    if (m.pass != meshPass_) {
      SetFogUniforms(m.program, *pass_.env);
      m.program.Set("uLightDirection", pass_.env->lightDirection);
      m.program.Set("uLightColour", Rgb(pass_.env->lightColour));
      m.program.Set("uAmbient", Rgb(pass_.env->ambient));
      m.pass = meshPass_;
    } else if (current_ != &m) {
      m.program.Use();
    }
    current_ = &m;
    return &m;
  }

  void DrawMeshes(Camera& camera, const Mat4& view, const Mat4& projection, const Environment& env,
                  const Material* sky) {
    CollectMeshes(camera, view, projection * view, env);
    ++meshPass_;
    pass_ = {&env};
    current_ = nullptr;
    frontFace_ = 0;  // not known: the first batch sets it
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Enable(GL_CULL_FACE);
    CullFace(GL_BACK);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    BatchMeshes();
    BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
               GL_STREAM_DRAW);
    for (size_t i = 0; i < opaqueBatches_; ++i) DrawBatch(batches_[i]);
    if (sky) {
      DrawSky(camera, *sky);
      current_ = nullptr;
      BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      Enable(GL_CULL_FACE);
    }
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DepthMask(GL_FALSE);
    for (size_t i = opaqueBatches_; i < batches_.size(); ++i) DrawBatch(batches_[i]);
    DepthMask(GL_TRUE);
    FrontFace(GL_CCW);
    BindVertexArray(0);
  }

  // Fills instances_ and batches_ from the camera pass's draws. The opaque
  // meshes that look alike go in one batch wherever they stand (the depth
  // test orders them), batches by their nearest mesh and each near to far
  // within; the blended only join the one just before them, so they still
  // layer far to near.
  void BatchMeshes() {
    batches_.clear();
    // An open-addressed table from a draw's look to its batch, at most half full.
    size_t slots = 16;
    while (slots < opaqueOrder_.size() * 2) slots *= 2;
    batchSlots_.assign(slots, -1);
    batchOf_.resize(opaqueOrder_.size());
    for (size_t k = 0; k < opaqueOrder_.size(); ++k) {
      const MeshDraw& d = draws_[opaqueOrder_[k].draw];
      size_t at = BatchHash(d) & (slots - 1);
      while (batchSlots_[at] >= 0 && !SameBatch(batches_[static_cast<size_t>(batchSlots_[at])], d)) at = (at + 1) & (slots - 1);
      if (batchSlots_[at] < 0) {
        batchSlots_[at] = static_cast<int>(batches_.size());
        batches_.push_back({d.mesh, d.material, d.colour, d.mirrored, d.fogged, 0, 0});
      }
      batchOf_[k] = static_cast<uint32_t>(batchSlots_[at]);
      ++batches_[batchOf_[k]].count;
    }
    size_t first = 0;
    for (MeshBatch& b : batches_) {
      b.first = first;
      first += b.count;
      b.count = 0;  // counts again as the instances are placed
    }
    instances_.resize(first + transparentOrder_.size());
    for (size_t k = 0; k < opaqueOrder_.size(); ++k) {
      MeshBatch& b = batches_[batchOf_[k]];
      instances_[b.first + b.count++] = draws_[opaqueOrder_[k].draw].instance;
    }
    opaqueBatches_ = batches_.size();
    for (const DrawOrder& o : transparentOrder_) {
      const MeshDraw& d = draws_[o.draw];
      if (batches_.size() == opaqueBatches_ || !SameBatch(batches_.back(), d))
        batches_.push_back({d.mesh, d.material, d.colour, d.mirrored, d.fogged, first, 0});
      instances_[first++] = d.instance;
      ++batches_.back().count;
    }
  }

  // Sets a uniform that keeps its value in the program between batches (and
  // frames) only when the value differs from the one it holds.
  template <class T>
  static void SetIfChanged(Program& p, GLint at, std::optional<T>& held, const T& value) {
    if (held && *held == value) return;
    p.Set(at, value);
    held = value;
  }

  void DrawBatch(const MeshBatch& b) {
    const GpuMesh& g = meshes_.find(b.mesh)->second;
    // A mirrored object turns its triangles inside out; so must the culling.
    const GLenum front = b.mirrored ? GL_CW : GL_CCW;
    if (front != frontFace_) FrontFace(frontFace_ = front);
    const Image* texture = b.fogged ? nullptr : MaterialImage(b.material);
    MeshProgram* m = UseMeshProgram(texture != nullptr, b.fogged);
    if (!m) return;
    SetIfChanged(m->program, m->colour, m->heldColour, b.colour);
    SetIfChanged(m->program, m->lit, m->heldLit, !b.material || b.material->lit ? 1 : 0);
    if (texture) SetIfChanged(m->program, m->texture, m->heldTexture, BindImage(texture));
    BindVertexArray(g.vao);
    const GLsizei stride = sizeof(MeshInstance);
    const size_t base = b.first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
      VertexAttribPointer(INSTANCE_MODEL_AT + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, modelViewProjection) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
      VertexAttribPointer(INSTANCE_NORMAL_AT + column, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, normalMatrix) + column * sizeof(Vec3)));
    DrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.meshes += static_cast<int>(b.count);
    stats_.triangles += g.count / 3 * static_cast<long>(b.count);
  }

  void DrawWorldQuads(Camera& camera, const Mat4& view, const Mat4& projection, const Environment& env) {
    quads_.Clear();
    const Transform* t = camera.GetTransform();
    const auto mask = static_cast<uint32_t>(camera.cullingMask);
    render::BuildParticles(quads_, t->Right(), t->Up(), mask);
    stats_.particles = quads_.TriangleCount() / 2;
    render::BuildTextMeshes(quads_, mask);
    if (quads_.vertices.empty()) return;
    SetFogUniforms(quadProgram_, env);
    quadProgram_.Set("uView", view);
    quadProgram_.Set("uProjection", projection);
    Enable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DepthMask(GL_FALSE);
    DrawQuads(quads_);
    DepthMask(GL_TRUE);
  }

  void DrawCanvases() {
    // Mesa's software rasteriser slows down badly when textures change while
    // a large scene is still queued; letting it finish the scene first halves
    // the frame. A real GPU is left to overlap the two.
    if (softwareRasteriser_) gl::Finish();
    stats_.uiQuads = canvas_.TriangleCount() / 2;
    if (canvas_.vertices.empty()) return;
    UseScreenQuads();
    Enable(GL_BLEND);
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each batch changes the texture, which costs a software rasteriser a
    // copy of its whole fragment state: icons and their labels interleave,
    // but most lie apart and can go with the others of their texture.
    canvas_.MergeApart(canvasBatched_);
    DrawQuads(canvasBatched_);
    Enable(GL_DEPTH_TEST);
  }

  // An opaque picture over the whole screen (a loading screen's background)
  // hides what the canvas draws before it and what the screen's cameras draw;
  // on a software rasteriser filling those pixels is most of such a frame.
  // True when the screen is covered so.
  bool DropCoveredCanvas() {
    const int cover = canvas_.LastCoveringQuad({static_cast<float>(width_), static_cast<float>(height_)},
                                              [this](const Image* image) { return IsOpaque(image); });
    if (cover < 0) return false;
    canvas_.DropBefore(cover);
    return true;
  }

  // Whether the image's texture, as uploaded, has no pixel short of full alpha.
  bool IsOpaque(const Image* image) {
    if (!image || image->Empty()) image = &white_;
    if (render::RenderTargetName(image)) return false;  // a camera's picture may hold any alpha
    TextureFor(image);
    auto it = textures_.find(image);
    return it != textures_.end() && it->second.opaque;  // one left for a later frame is not
  }

  // Draws with the quad program, already in use with its other uniforms set.
  void DrawQuads(const render::DrawList& list) {
    BindVertexArray(quadVao_);
    BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const size_t bytes = list.vertices.size() * sizeof(render::DrawVertex);
    // A fresh store every time (orphaning): the driver need not wait for, or
    // copy, the draws still reading the old one.
    if (bytes > quadCapacity_) quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());
    for (const render::DrawBatch& b : list.batches) {
      quadProgram_.Set(quadTextureAt_, BindImage(b.texture));
      DrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
      ++stats_.drawCalls;
      stats_.triangles += b.vertexCount / 3;
    }
    BindVertexArray(0);
  }

  // ---- Read-back ----

  Image Read(GLuint framebuffer, int width = -1, int height = -1) {
    if (width < 0) width = width_;
    if (height < 0) height = height_;
    if (width <= 0 || height <= 0) return {};
    Image image = Image::Make(width, height);
    BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) ReadBuffer(GL_BACK);
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.FlipRows();
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a screenshot is opaque
    return image;
  }

  void MakeKeptTarget() {
    if (keptFbo_) DeleteFramebuffers(1, &keptFbo_);
    if (keptColour_) DeleteRenderbuffers(1, &keptColour_);
    GenFramebuffers(1, &keptFbo_);
    GenRenderbuffers(1, &keptColour_);
    BindRenderbuffer(GL_RENDERBUFFER, keptColour_);
    RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    BindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColour_);
    if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("render: cannot keep a copy of the frame");
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    keptWidth_ = width_;
    keptHeight_ = height_;
  }

  void Release() {
    render::PictureDecoder::SetEnabled(false);
    if (!gl::Loaded()) return;
    for (auto& [_, g] : meshes_) {
      DeleteVertexArrays(1, &g.vao);
      DeleteBuffers(1, &g.vbo);
      DeleteBuffers(1, &g.ibo);
    }
    for (auto& [_, t] : textures_) DeleteTextures(1, &t.id);
    for (auto& [_, t] : targets_) ReleaseTarget(t);
    targets_.clear();
    std::fill(std::begin(units_), std::end(units_), 0u);
    meshes_.clear();
    textures_.clear();
    if (quadVbo_) DeleteBuffers(1, &quadVbo_);
    if (instanceVbo_) DeleteBuffers(1, &instanceVbo_);
    if (quadVao_) DeleteVertexArrays(1, &quadVao_);
    if (emptyVao_) DeleteVertexArrays(1, &emptyVao_);
    if (keptFbo_) DeleteFramebuffers(1, &keptFbo_);
    if (keptColour_) DeleteRenderbuffers(1, &keptColour_);
    for (MeshProgram& m : meshPrograms_) {
      m.program.Release();
      m = {};
    }
    skyProgram_.Release();
    quadProgram_.Release();
  }

  std::string header_;  // the version line the shaders are compiled with
  std::string driver_;  // vendor, device and version, for the shader cache
  Program skyProgram_, quadProgram_;
  bool building_ = false, programsFailed_ = false;  // programs started in the background
  static constexpr int FLAT_MESH = 2;
  MeshProgram meshPrograms_[3];  // untextured, textured, flat (built on first use, in a browser too)
  // The camera pass being drawn, for the mesh programs' scene uniforms.
  struct Pass {
    const Environment* env;
  } pass_{};
  int meshPass_ = 0;
  MeshProgram* current_ = nullptr;
  GLint quadTextureAt_ = -1;  // set for every quad batch, looked up once
  GLuint instanceVbo_ = 0;
  // One camera pass's meshes, each kept from frame to frame to reuse its storage.
  std::vector<MeshDraw> draws_;
  std::vector<DrawOrder> opaqueOrder_, transparentOrder_;
  std::vector<MeshInstance> instances_;  // batch by batch
  std::vector<MeshBatch> batches_;       // the opaque first, then the blended
  size_t opaqueBatches_ = 0;
  std::vector<int> batchSlots_;     // BatchMeshes' table of batches by look
  std::vector<uint32_t> batchOf_;   // each opaque draw's batch, in draw order
  GLenum frontFace_ = 0;            // the winding that faces front now (0: not known)
  GLuint emptyVao_ = 0, quadVao_ = 0, quadVbo_ = 0;
  size_t quadCapacity_ = 0;
  GLuint keptFbo_ = 0, keptColour_ = 0;
  int keptWidth_ = 0, keptHeight_ = 0;
  std::map<const Mesh*, GpuMesh> meshes_;
  std::map<const Image*, GpuTexture> textures_;
  std::map<std::string, Target> targets_;
  render::DrawList quads_;
  render::DrawList canvas_;  // the frame's canvases, built before the cameras draw
  render::DrawList canvasBatched_;  // the same in fewer batches
  render::DrawList scene_;   // the scene picture's quad
  // The scene picture's name among the targets; no camera of the content is called so.
  static constexpr const char* SCENE_TARGET = "(the scene at the render scale)";
  GLuint units_[TEXTURE_UNITS] = {};
  int nextUnit_ = 0;
  // The camera pass's pixels per unit of size at a depth of one (half the
  // viewport's height over the tangent of half the view's angle).
  float pixelsPerUnit_ = 0;
  bool softwareRasteriser_ = false;
  Image white_;

  // The browser's start spreads the first frames' loading (textures, meshes)
  // over as many frames as it takes, a budget of milliseconds each, while the
  // page's loading screen still covers the picture: a frame that left
  // something for later is not whole.
  bool MayLoad() {
    if (loadBudgetMs_ <= 0 || loadedMs_ < loadBudgetMs_) return true;
    whole_ = false;
    return false;
  }
  struct Loading {
    explicit Loading(GLRenderer& r) : renderer(r), start(std::chrono::steady_clock::now()) {}
    ~Loading() {
      renderer.loadedMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    GLRenderer& renderer;
    std::chrono::steady_clock::time_point start;
  };
  double loadBudgetMs_ = 0;
  double loadedMs_ = 0;
  bool whole_ = true;
  int width_ = 0, height_ = 0;
  int frames_ = 0;
  Stats stats_;
};

}  // namespace

std::unique_ptr<Renderer> MakeGLRenderer() {
  auto r = std::make_unique<GLRenderer>();
  if (!r->Init()) {
    Log::Error("render: the OpenGL renderer cannot start");
    return nullptr;
  }
  return r;
}

}  // namespace engine
