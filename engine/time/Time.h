// Game time: scaled and unscaled clocks, the time scale and the fixed step.
// Inside a fixed step DeltaTime() is the fixed step.
#pragma once

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  static float Now();               // scaled seconds since start
  static float UnscaledNow();       // real seconds since start
  static float DeltaTime();         // scaled seconds of this frame (of the step in FixedUpdate)
  static float UnscaledDeltaTime();
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static long FrameCount();
  static bool InFixedStep();

  // Driven by the frame loop.
  static void BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();  // back to zero, for tests

  // The clock as it stands, read and set back exactly: a replay takes up the
  // recorded clock where its attempt began, so the frames after add up the same.
  struct Reading {
    double now = 0, unscaledNow = 0;
    long frames = 0;
  };
  static Reading Read();
  static void Restore(const Reading& reading);
};

}  // namespace engine
