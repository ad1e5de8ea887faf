// The renderer service: draws the cameras' views of the scene and the
// canvases over them once per frame. A null renderer stands in headless.
#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace engine {

class Renderer {
 public:
  // What the last frame drew, for tests and benchmarks.
  struct Stats {
    int drawCalls = 0;
    long triangles = 0;
    int meshes = 0;
    int particles = 0;
    int uiQuads = 0;
  };

  virtual ~Renderer() = default;

  // The installed renderer; the null renderer until one is installed.
  static Renderer& Get();
  // Makes r the renderer and hooks it into the frame loop's Render phase
  // (null puts the null renderer back).
  static void Install(std::unique_ptr<Renderer> r);
  // While held, the frames draw nothing (something else covers the picture);
  // each gets ready for the first picture instead, for about prepareMs.
  static void HoldFrames(bool hold, double prepareMs = 0);

  virtual bool IsNull() const = 0;
  // Draws one frame of width x height pixels into the current framebuffer.
  virtual void RenderFrame(int width, int height) = 0;
  // What the framebuffer shows now, top row first (empty for the null renderer).
  virtual Image ReadPixels() = 0;
  // Copies the frame just drawn aside so that ReadKeptFrame can give it after
  // the buffers were swapped (the screenshot taken when the window closes).
  virtual void KeepFrame() {}
  virtual Image ReadKeptFrame() { return {}; }
  virtual Stats LastFrameStats() const { return {}; }
  // Waits until the GPU has drawn what was asked (benchmarks time whole frames).
  virtual void Finish() {}
  virtual int FramesRendered() const = 0;
  // Loads (textures, meshes) for at most budgetMs a frame and leaves the rest
  // for the next frames; 0 loads all at once. Whether the last frame drew all.
  virtual void SpreadLoading(double budgetMs) {}
  // Loads, for about budgetMs, what the scene will draw (programs, fonts,
  // meshes), drawing nothing.
  virtual void Prepare(double budgetMs) {}
  virtual bool LastFrameWhole() const { return true; }
};

std::unique_ptr<Renderer> MakeNullRenderer();
// Needs a current OpenGL 3.3 core context; null (and a log line) when the
// context lacks what the renderer needs.
std::unique_ptr<Renderer> MakeGLRenderer();

}  // namespace engine
