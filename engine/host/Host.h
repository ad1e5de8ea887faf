// The desktop host the frame loop runs under: a window with input, or the
// headless host with a fixed frame time. RunHost drives either one.
#pragma once
#include <functional>
#include <memory>

#include "engine/platform/Options.h"

namespace engine {

class Host {
 public:
  virtual ~Host() = default;
  virtual bool Open(const Options& options) = 0;  // false: the host cannot run here
  virtual bool PumpEvents() = 0;                  // feeds input; false once asked to quit
  virtual float NextFrameTime() = 0;              // seconds the coming frame covers
  virtual void Present() = 0;                     // after the frame: swap or nothing
  virtual void Close() = 0;
  virtual bool IsHeadless() const = 0;
  // Whether a frame without vsync waits to keep to about 60 a second (on
  // unless turned off); the start-up turns it off until its first screen shows.
  virtual void SetPacing(bool paced) {}
};

std::unique_ptr<Host> MakeHeadlessHost();

// One frame of RunHost: input, the frame, the picture. False (and no frame)
// once the host or the game has asked to quit.
bool RunOneFrame(Host& host);

// Runs frames until the host quits, options.frames have run, or stop() says so
// (checked after every frame). Returns the number of frames run.
long RunHost(Host& host, const Options& options, const std::function<bool()>& stop = {});

// True while RunOneFrame has the host feed its input in, before the frame runs.
bool PumpingEvents();
// Called by RunOneFrame after the host's input and before the frame, where a
// replay gives back the input a host fed in there. One function; empty removes it.
void SetBeforeFrame(std::function<void()> beforeFrame);
// Given the seconds the host says the coming frame covers, the seconds it is
// to cover: a replay gives each frame the time it had when it was recorded.
// One function; empty removes it.
void SetFrameTime(std::function<float(float hostSeconds)> frameTime);

// Asks the running host to end after the current frame (the game's quit).
void RequestQuit();
bool QuitRequested();

}  // namespace engine
