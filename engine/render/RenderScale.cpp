/*
 * Parses the scale option and holds the process's setting. In automatic mode NoteFrameTime hands
 * frame times to AutoRenderScale, which judges a full window by its median and moves the scale in
 * steps; Current then gives that scale, or the fixed one. Configure starts the automatic state
 * afresh.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace engine::render {

std::optional<RenderScaleOption> ParseRenderScale(std::string_view text) {
  if (text == "auto") return RenderScaleOption{true, AutoRenderScale::MAX_SCALE};
  const std::string whole(text);
  // Refuses signs, exponents and spaces, which strtof would accept; 0.5.1 passes here, but strtof
  // stops at its second point and the end test refuses it.
  if (whole.empty() || whole.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(whole.c_str(), &end);
  if (end != whole.c_str() + whole.size() || !(value >= AutoRenderScale::MIN_SCALE) || !(value <= AutoRenderScale::MAX_SCALE))
    return std::nullopt;
  return RenderScaleOption{false, value};
}

namespace {

float ToStep(float scale) {
  // Rounds down to a whole step: 0.87 gives 17 steps, 0.85. The small addend keeps float rounding
  // from costing a step.
  const float steps = std::floor(scale / AutoRenderScale::STEP + 1e-4f);
  return std::clamp(steps * AutoRenderScale::STEP, AutoRenderScale::MIN_SCALE, AutoRenderScale::MAX_SCALE);
}

}  // namespace

float AutoRenderScale::NoteFrame(float workMs) {
  times_[count_++] = workMs;
  if (count_ < WINDOW) return scale_;
  count_ = 0;
  float sorted[WINDOW];
  std::copy(std::begin(times_), std::end(times_), sorted);
  std::nth_element(sorted, sorted + WINDOW / 2, sorted + WINDOW);
  const float median = sorted[WINDOW / 2];
  if (!(median > 0)) return scale_;
  // The scale at which the median frame would just fit.
  const float fits = scale_ * std::sqrt(BUDGET_MS / median);
  if (median > BUDGET_MS) {
    // At least one step down, more if needed: 20 ms at scale 1 would fit at about 0.91, so the
    // scale goes to 0.90.
    scale_ = std::min(ToStep(fits), std::max(scale_ - STEP, MIN_SCALE));
  } else if (scale_ < MAX_SCALE) {
    const float up = ToStep(scale_ + STEP);
    // For example 12 ms at 0.90 predicts about 13.4 at 0.95, under the limit of about 14.2, and
    // the scale rises; 13 ms predicts about 14.5 and it stays.
    const float predicted = median * (up * up) / (scale_ * scale_);
    if (predicted <= BUDGET_MS * RAISE_MARGIN) scale_ = up;
  }
  return scale_;
}

namespace {

std::string Text(float scale) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", scale);
  return text;
}

struct Setting {
  RenderScaleOption option;
  AutoRenderScale automatic;
};

Setting& TheSetting() {
  static Setting setting;
  return setting;
}

}  // namespace

void RenderScale::Configure(const RenderScaleOption& option) {
  Setting& s = TheSetting();
  s.option = option;
  s.automatic = AutoRenderScale{};
  Log::Info(option.automatic ? std::string("render: the scene's scale follows the frame time")
                             : "render: the scene is drawn at " + Text(option.scale) + " of the screen's resolution");
}

void RenderScale::NoteFrameTime(float workMs) {
  Setting& s = TheSetting();
  if (!s.option.automatic) return;
  const float before = s.automatic.Scale();
  const float after = s.automatic.NoteFrame(workMs);
  if (after != before) Log::Info("render: the scene's scale goes to " + Text(after));
}

float RenderScale::Current() {
  const Setting& s = TheSetting();
  return s.option.automatic ? s.automatic.Scale() : s.option.scale;
}

bool RenderScale::Automatic() { return TheSetting().option.automatic; }

}  // namespace engine::render
