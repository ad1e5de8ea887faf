/*
 * Keeps one process-wide clock: BeginFrame adds the real delta to one total and the scaled delta
 * to another, and the getters read the result.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
  // Totals add up in double so small deltas still count in a long run; Now() and UnscaledNow()
  // narrow them.
  double now = 0, unscaledNow = 0;
  float delta = 0, unscaledDelta = 0, scale = 1;
  long frames = 0;
  bool inFixed = false;
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::Now() { return static_cast<float>(C().now); }
float Time::UnscaledNow() { return static_cast<float>(C().unscaledNow); }
// The time scale already sets how many fixed steps a frame gets, so each step
// lasts the full fixed step of game time.
float Time::DeltaTime() { return C().inFixed ? kFixedDeltaTime : C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
long Time::FrameCount() { return C().frames; }
bool Time::InFixedStep() { return C().inFixed; }

void Time::BeginFrame(float unscaledDelta) {
  auto& c = C();
  c.unscaledDelta = unscaledDelta;
  // A scale set after this point counts from the next frame; 0.02 at scale 0.5 moves now by 0.01.
  c.delta = unscaledDelta * c.scale;
  c.unscaledNow += unscaledDelta;
  c.now += c.delta;
  ++c.frames;
}

void Time::BeginFixedStep() { C().inFixed = true; }
void Time::EndFixedStep() { C().inFixed = false; }
void Time::Reset() { C() = Clock{}; }

Time::Reading Time::Read() { return {C().now, C().unscaledNow, C().frames}; }

// Leaves the deltas, time scale and fixed-step flag as they are.
void Time::Restore(const Reading& reading) {
  C().now = reading.now;
  C().unscaledNow = reading.unscaledNow;
  C().frames = reading.frames;
}

}  // namespace engine
