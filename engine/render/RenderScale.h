// The resolution the 3D scene is drawn at, as a share of the screen's: the
// scene goes into an off-screen picture that size and is stretched over the
// screen, and the canvases are drawn over it at the screen's own resolution,
// so text stays sharp. Fixed, or "auto": lowered when frames run over their
// budget and raised again when there is room.
#pragma once
#include <optional>
#include <string_view>

namespace engine::render {

struct RenderScaleOption {
  bool automatic = false;
  float scale = 1.0f;  // fixed; auto starts from MAX_SCALE
};

// "auto", or a number from 0.5 to 1 (the whole text); nothing otherwise.
std::optional<RenderScaleOption> ParseRenderScale(std::string_view text);

// Holds frames under the budget with hysteresis. The time spent filling
// pixels goes with the square of the scale, so the scale is chosen for the
// median of the last WINDOW frames to fit; it is lowered when that median is
// over the budget, raised a step only when the step's frame would still fit
// RAISE_MARGIN under the budget, and held WINDOW frames after every change.
class AutoRenderScale {
 public:
  static constexpr float MIN_SCALE = 0.5f;
  static constexpr float MAX_SCALE = 1.0f;
  static constexpr float STEP = 0.05f;          // scales are whole steps
  static constexpr float BUDGET_MS = 16.7f;     // a frame at 60 per second
  static constexpr float RAISE_MARGIN = 0.85f;  // of the budget, for a raise
  static constexpr int WINDOW = 30;             // frames measured before a change

  float Scale() const { return scale_; }
  // One frame's work in milliseconds (not any wait for the display);
  // returns the scale to draw the next frame at.
  float NoteFrame(float workMs);

 private:
  float scale_ = MAX_SCALE;
  float times_[WINDOW] = {};
  int count_ = 0;
};

// The process's setting. The GL renderer reads Current at every frame; a
// host feeds NoteFrameTime with the work of each frame it shows.
class RenderScale {
 public:
  static void Configure(const RenderScaleOption& option);
  static void NoteFrameTime(float workMs);  // nothing unless automatic
  static float Current();
  static bool Automatic();
};

}  // namespace engine::render
