// The cost of one frame of the renderer on Mesa's software rasteriser, beside
// the least a program could do to draw the same triangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Options.h"
#include "engine/platform/Screen.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 1170;
constexpr int MESHES = 2000;
// Mesh i takes shape i % 5, here and in the baseline, so 2,000 meshes make 400 of each shape. A
// sixth name would need every such 5 changed.
const char* const SHAPES[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone"};

// One window for the whole program: opening a GL context per benchmark would dominate.
WindowHost* Host() {
  // Made on the first call and kept until the program exits. A failure is kept too: the null
  // pointer is returned to later callers without another try.
  static std::unique_ptr<WindowHost> host = [] {
    std::unique_ptr<WindowHost> h;
    if (!WindowHost::DisplayAvailable()) return h;
    h = std::make_unique<WindowHost>();
    Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    if (!h->Open(options)) h.reset();
    return h;
  }();
  return host.get();
}

// Where mesh i stands: rows along the track, five across, all in view.
Mat4 Placement(int i) {
  const float x = static_cast<float>(i % 5) * 1.6f - 3.2f;
  // The integer division comes before the cast and gives the row: mesh 7 is in column 2, row 1, at
  // x 0 and z 2.5. The last of the 400 rows is at z 201.5.
  const float z = static_cast<float>(i / 5) * 0.5f + 2.0f;
  // The scale applies to the mesh first and the translation after it, so the 0.6 shrinks the shape
  // and leaves its position alone.
  return glm::translate(Mat4(1.0f), Vec3(x, 0.5f, z)) * glm::scale(Mat4(1.0f), Vec3(0.6f));
}

void BuildScene() {
  World::Get().Clear();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform()->SetPosition({0, 5, -7});
  cam->GetTransform()->SetEulerAngles({24, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->farClipPlane = 300;
  GameObject::Create("Light")->AddComponent<Light>();
  auto* settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  settings->fog = true;
  settings->fogStart = 20;
  settings->fogEnd = 120;
  for (int i = 0; i < MESHES; ++i) {
    GameObject* go = GameObject::Create("Mesh");
    const Mat4 m = Placement(i);
    // A GLM matrix is stored by columns, so m[3] is the translation. The scale is not read from m:
    // the 0.6 below has to match the one in Placement.
    go->GetTransform()->SetPosition(Vec3(m[3]));
    go->GetTransform()->SetLocalScale(Vec3(0.6f));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = SHAPES[i % 5];
    r->SetColour({0.3f + 0.1f * (i % 7), 0.6f, 0.9f - 0.1f * (i % 5), 1});
  }
  // A full canvas: a backdrop, a grid of icons with their counts, a title.
  GameObject* canvas = GameObject::Create("normalCanvas");
  canvas->AddComponent<ui::RectTransform>();
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>()->referenceResolution = {1080, 1920};
  // Makes an object under the canvas with its rectangle set, and returns it so that the caller can
  // add the Image or Text.
  auto element = [&](Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create("e", canvas->GetTransform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
  };
  element({0, 0}, {1080, 1920})->AddComponent<ui::Image>()->color = {0, 0, 0, 0.2f};
  for (int i = 0; i < 48; ++i) {
    // Six columns from x -450 to 450 and eight rows from y 700 down to -560, 180 apart both ways,
    // which leaves 30 between icons of 150.
    const Vec2 p(-450.0f + static_cast<float>(i % 6) * 180.0f, 700.0f - static_cast<float>(i / 6) * 180.0f);
    element(p, {150, 150})->AddComponent<ui::Image>()->sprite = i % 2 ? "Atlas/UI/jinbi_1" : "Atlas/UI/AngelCloth_1";
    auto* count = element(p + Vec2(0, -60), {150, 40})->AddComponent<ui::Text>();
    count->text = std::to_string(i * 25);
    count->fontSize = 32;
  }
  element({0, -800}, {900, 120})->AddComponent<ui::Text>()->text = "Heaven or Hell";
}

// One frame of the renderer, out of line so that a profiler can count it alone.
[[gnu::noinline]] void DrawEngineFrame(Renderer& renderer) {
  renderer.RenderFrame(Screen::Width(), Screen::Height());
  renderer.Finish();
}

// coarser: whether far balls are drawn from their coarser builds, as in the
// game. The comparison with bare GL draws every mesh at full detail, as the
// baseline does, so that both send the same triangles.
void RenderFrames(benchmark::State& state, bool coarser) {
  if (!Host()) {
    state.SkipWithError("no display and no offscreen OpenGL driver");
    return;
  }
  BuildScene();
  Mesh::SetCoarserWhenSmall(coarser);
  Renderer& renderer = Renderer::Get();
  for (auto _ : state) DrawEngineFrame(renderer);
  const Renderer::Stats stats = renderer.LastFrameStats();
  state.counters["meshes"] = stats.meshes;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["drawCalls"] = stats.drawCalls;
  Mesh::SetCoarserWhenSmall(true);
  World::Get().Clear();
}
void BM_RenderFrame2000Meshes(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_RenderFrame2000Meshes)->Unit(benchmark::kMillisecond);
void BM_RenderFrame2000MeshesCoarserWhenSmall(benchmark::State& state) { RenderFrames(state, true); }
BENCHMARK(BM_RenderFrame2000MeshesCoarserWhenSmall)->Unit(benchmark::kMillisecond);

struct BareShape {
  GLuint vao, vbo, ibo;
  GLsizei count;
};

// One frame of the baseline, out of line so that a profiler can count it alone.
[[gnu::noinline]] void DrawBareFrame(GLuint program, const std::vector<BareShape>& shapes, const std::vector<Mat4>& mvps,
                                     GLint mvpAt, GLint colourAt) {
  using namespace gl;
  BindFramebuffer(GL_FRAMEBUFFER, 0);
  Viewport(0, 0, Screen::Width(), Screen::Height());
  Enable(GL_DEPTH_TEST);
  Enable(GL_CULL_FACE);
  ClearColor(0, 0, 0, 1);
  Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  UseProgram(program);
  for (int i = 0; i < MESHES; ++i) {
    const BareShape& g = shapes[i % 5];
    UniformMatrix4fv(mvpAt, 1, GL_FALSE, &mvps[i][0][0]);
    Uniform4f(colourAt, 0.5f, 0.6f, 0.7f, 1);
    BindVertexArray(g.vao);
    DrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  }
  Finish();
}

// The same meshes with one flat shader and one draw call each, no scene walk,
// no lighting, fog, sorting or canvas: the floor under the renderer's frame.
void BM_RenderBaselineSameTriangles(benchmark::State& state) {
  if (!Host()) {
    state.SkipWithError("no display and no offscreen OpenGL driver");
    return;
  }
  using namespace gl;
  const char* vs = "#version 330 core\nlayout(location = 0) in vec3 aPosition;\nuniform mat4 uMvp;\n"
                   "void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }\n";
  const char* fs = "#version 330 core\nuniform vec4 uColour;\nout vec4 fragColour;\n"
                   "void main() { fragColour = uColour; }\n";
  GLuint program = CreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = CreateShader(type);
    ShaderSource(s, 1, &source, nullptr);
    CompileShader(s);
    AttachShader(program, s);
    DeleteShader(s);
  }
  LinkProgram(program);
  std::vector<BareShape> shapes;
  for (const char* name : SHAPES) {
    auto mesh = Mesh::Primitive(name);
    BareShape g{0, 0, 0, static_cast<GLsizei>(mesh->indices.size())};
    GenVertexArrays(1, &g.vao);
    GenBuffers(1, &g.vbo);
    GenBuffers(1, &g.ibo);
    BindVertexArray(g.vao);
    BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4), mesh->indices.data(),
               GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    shapes.push_back(g);
  }
  const Mat4 viewProjection = render::PerspectiveGL(60, static_cast<float>(WIDTH) / HEIGHT, 0.3f, 300) *
                              render::ViewMatrix({0, 5, -7}, math::Euler({24, 0, 0}));
  std::vector<Mat4> mvps;
  for (int i = 0; i < MESHES; ++i) mvps.push_back(viewProjection * Placement(i));
  const GLint mvpAt = GetUniformLocation(program, "uMvp");
  const GLint colourAt = GetUniformLocation(program, "uColour");
  for (auto _ : state) DrawBareFrame(program, shapes, mvps, mvpAt, colourAt);
  long triangles = 0;
  for (int i = 0; i < MESHES; ++i) triangles += shapes[i % 5].count / 3;
  state.counters["triangles"] = static_cast<double>(triangles);
  for (BareShape& g : shapes) {
    DeleteVertexArrays(1, &g.vao);
    DeleteBuffers(1, &g.vbo);
    DeleteBuffers(1, &g.ibo);
  }
  DeleteProgram(program);
}
BENCHMARK(BM_RenderBaselineSameTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
