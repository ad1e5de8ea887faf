/*
 * Owns the installed renderer and drives it from one hook in the frame loop's Render phase.
 * Install swaps the renderer, tells the World whether anything is drawn and makes sure the hook
 * exists; the slot holds a null renderer in place of none, so Get can always dereference it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

class NullRenderer final : public Renderer {
 public:
  bool IsNull() const override { return true; }
  void RenderFrame(int, int) override { ++frames_; }
  Image ReadPixels() override { return {}; }
  int FramesRendered() const override { return frames_; }

 private:
  int frames_ = 0;
};

std::unique_ptr<Renderer>& Slot() {
  static std::unique_ptr<Renderer> renderer = MakeNullRenderer();
  return renderer;
}

int renderHook = 0;
bool held = false;
double prepareMs = 0;

void EnsureHook() {
  // A second hook would draw each frame twice; one the loop no longer has is added again.
  if (renderHook != 0 && FrameLoop::Get().HasHook(renderHook)) return;
  renderHook = FrameLoop::Get().AddHook(FrameLoop::Phase::Render,
                                        [] {
                                          // The renderer is looked up every frame, so a newly
                                          // installed one needs no new hook.
                                          if (!held) Renderer::Get().RenderFrame(Screen::Width(), Screen::Height());
                                          else if (prepareMs > 0) Renderer::Get().Prepare(prepareMs);
                                        });
}

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

Renderer& Renderer::Get() { return *Slot(); }

void Renderer::HoldFrames(bool hold, double prepare) {
  held = hold;
  prepareMs = prepare;
}

void Renderer::Install(std::unique_ptr<Renderer> r) {
  Slot() = r ? std::move(r) : MakeNullRenderer();
  World::Get().SetDrawing(!Slot()->IsNull());
  EnsureHook();
}

}  // namespace engine
