// The desktop host with a window: an SDL2 window with an OpenGL 3.3 context,
// pointer input from the mouse and touch, vsync, measured frame times, screenshots.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/host/Host.h"

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace engine {

struct SdlApi;

class WindowHost final : public Host {
 public:
  static constexpr float MAX_FRAME_TIME = 0.1f;   // a stall never becomes one huge step
  static constexpr float MIN_FRAME_TIME = 0.001f;
  static constexpr float DISPLAY_FILL = 0.9f;     // of the display's usable area, at most
  static constexpr float FIXED_STEP = 1.0f / 60.0f;  // a fixed-step frame, as headless
  // The exit status of a run whose X display went away under it.
  static constexpr int EXIT_DISPLAY_LOST = 3;

  // Called once when the connection to the X display is lost, from inside the
  // X call that found it: the hook saves what it must without touching the
  // window or GL (both are gone), and the process then ends at once with
  // EXIT_DISPLAY_LOST, so that no exit handler tears the dead window down.
  static void SetDisplayLostHook(std::function<void()> hook);

  explicit WindowHost(std::string title = "") : title_(std::move(title)) {}
  ~WindowHost() override;

  // A window with an OpenGL 3.3 core context can be made here: an X display,
  // Wayland, or SDL's offscreen driver (which SDL picks when there is no
  // display). Probed once with a hidden window and remembered.
  static bool DisplayAvailable();
  // The size a window of width x height gets on a display whose usable area
  // is displayWidth x displayHeight: scaled down, keeping its shape, to fit
  // DISPLAY_FILL of it; never scaled up. A zero display size keeps the size.
  static void FitToDisplay(int width, int height, int displayWidth, int displayHeight, int& outWidth, int& outHeight);
  // An SDL window point (top-left origin, in window units) as a screen point
  // (bottom-left origin, in drawable pixels).
  static Vec2 ToScreenPoint(float windowX, float windowY, int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);
  // "<dir>/<NNN>-<label>.png", the label made safe for a file name.
  static std::string ScreenshotPath(const std::string& dir, int number, const std::string& label);

  bool Open(const Options& options) override;
  bool PumpEvents() override;
  float NextFrameTime() override;
  void Present() override;
  void Close() override;
  bool IsHeadless() const override { return false; }
  void SetPacing(bool paced) override { paced_ = paced; }

  // Every frame covers FIXED_STEP instead of the time it took (--fixed-step),
  // so that input timed by frames does what it does headless. Before Open.
  void UseFixedStep() { fixedStep_ = true; }

  const std::string& VideoDriver() const { return driver_; }
  int ScreenshotsWritten() const { return screenshotsWritten_; }

 private:
  void HandleEvent(const SDL_Event& e);
  void SetPaused(bool paused);  // tells the app's pause listeners
  void SetFocused(bool focused);  // tells the app's focus listeners, once the window has had the focus
  void UpdateScreenSize();
  void FollowPageSize();
  void WritePendingScreenshots(bool fromKeptFrame);
  void LogFrameTimes();
  void NoteFrameWork(double seconds);
  void Pointer(int kind, float windowX, float windowY, int pointerId);
  int PointerForFinger(std::int64_t finger, bool create);  // -1 for an unknown finger unless create

  std::string title_;  // the window's caption, the program's to pick
  const SdlApi* sdl_ = nullptr;  // set by Open; every later call goes through it
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string driver_;
  bool vsync_ = false;
  bool paced_ = true;
  bool fixedStep_ = false;  // see FIXED_STEP
  bool keepAwake_ = false;
  bool sleepApplied_ = false;
  unsigned long long lastCounter_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = false;
  bool everFocused_ = false;
  std::string screenshotDir_;
  std::vector<std::string> pendingScreenshots_;
  int screenshotsWritten_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::map<std::int64_t, int> fingers_;  // SDL's finger id to our pointer id
  static constexpr size_t MAX_FRAMES_MEASURED = 1 << 16;
  std::vector<float> frameTimes_;  // each frame's work in ms, before any wait, for the log at Close
  std::vector<long> frameTriangles_;  // and the triangles each drew
};

std::unique_ptr<Host> MakeWindowHost(std::string title);

}  // namespace engine
