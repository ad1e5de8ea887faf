#include "engine/host/WindowHost.h"

#include "engine/sdk/AppLifecycle.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/host/BrowserPage.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Font.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

enum PointerKind { POINTER_DOWN, POINTER_MOVE, POINTER_UP };

constexpr int MOUSE_POINTER = 0;
constexpr float FALLBACK_FRAME = 1.0f / 60.0f;

void SetContextAttributes(const SdlApi& sdl, bool es) {
  sdl.GL_ResetAttributes();
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Desktop OpenGL 3.3 core first, then OpenGL ES 3.0 (phones, some drivers);
// a browser has only the second (WebGL 2).
#ifdef __EMSCRIPTEN__
constexpr bool CONTEXT_KINDS[] = {true};
#else
constexpr bool CONTEXT_KINDS[] = {false, true};
#endif

SDL_Window* CreateWindow(const SdlApi& sdl, const char* title, int w, int h, Uint32 flags) {
  return sdl.CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
}

SDL_GLContext CreateContext(const SdlApi& sdl, SDL_Window*& window, const char* title, int w, int h, Uint32 flags, bool* esOut = nullptr) {
  for (bool es : CONTEXT_KINDS) {
    SetContextAttributes(sdl, es);
    window = CreateWindow(sdl, title, w, h, flags);
    if (!window) return nullptr;
    if (SDL_GLContext context = sdl.GL_CreateContext(window)) {
      if (esOut) *esOut = es;
      return context;
    }
    sdl.DestroyWindow(window);
    window = nullptr;
  }
  return nullptr;
}

// The probe's context, kept with its hidden window and the video subsystem
// it started so that the window opened next takes it over: making a second
// context, after tearing the first down with the display connection, costs
// as much again (on Mesa's software rasteriser, its threads and its compiler).
struct Probe {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool es = false;
};
Probe& KeptProbe() {
  static Probe probe;
  return probe;
}

// A window for the kept context, which is made current on it; null (and
// the probe dropped) when there is none or the two do not go together.
SDL_GLContext TakeProbe(const SdlApi& sdl, SDL_Window*& window, const char* title, int w, int h, Uint32 flags) {
  Probe probe = std::exchange(KeptProbe(), Probe{});
  if (!probe.context) return nullptr;
  SetContextAttributes(sdl, probe.es);
  window = CreateWindow(sdl, title, w, h, flags);
  if (window && sdl.GL_MakeCurrent(window, probe.context) != 0) {
    sdl.DestroyWindow(window);
    window = nullptr;
  }
  if (!window) sdl.GL_DeleteContext(probe.context);
  sdl.DestroyWindow(probe.window);
  sdl.QuitSubSystem(SDL_INIT_VIDEO);  // the probe's start; the window's own keeps it up
  return window ? probe.context : nullptr;
}

// Without an X or Wayland display SDL would try them both (Wayland's client
// library complains on stderr) before settling on its offscreen driver; go
// there at once. An explicit SDL_VIDEODRIVER always wins.
void ChooseVideoDriver(const SdlApi& sdl) {
#ifdef __EMSCRIPTEN__
  return;  // the page's canvas is the one display
#endif
  if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
  sdl.SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

#if defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
// Mesa keeps some allocations until the process ends. Its modules stay
// loaded (SDL would unload them), so the leak checker can name them and the
// program's leak suppressions can match.
int PinModule(struct dl_phdr_info* info, size_t, void*) {
  const std::string name = info->dlpi_name ? info->dlpi_name : "";
  for (const char* part : {"_dri.so", "mesa", "LLVM", "glapi", "libGL", "libEGL", "gallium"})
    if (name.find(part) != std::string::npos) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
  return 0;
}
void PinGLDriver() { dl_iterate_phdr(PinModule, nullptr); }
#else
void PinGLDriver() {}
#endif

std::function<void()>& DisplayLostHook() {
  static std::function<void()> hook;
  return hook;
}

#ifndef __EMSCRIPTEN__
// libX11 calls this when its connection breaks; its own handler would call
// exit(), whose handlers free the renderer and then close the window with it.
// It must not return (libX11 would exit all the same).
int OnDisplayLost(void* /*display*/) {
  Log::Error("window: the connection to the display was lost; the game ends");
  if (std::function<void()> hook = std::exchange(DisplayLostHook(), {})) hook();
  Log::Flush();
  std::_Exit(WindowHost::EXIT_DISPLAY_LOST);
}

// SDL loads libX11 itself; its handler setter is found in the loaded copy.
void WatchDisplayConnection(const std::string& driver) {
  if (driver != "x11") return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using IOErrorHandler = int (*)(void*);
  using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
  if (auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler")))
    set(&OnDisplayLost);
  else
    Log::Warning("window: libX11 has no XSetIOErrorHandler; a lost display will end the game abruptly");
  dlclose(x11);  // only the reference RTLD_NOLOAD took; SDL keeps the library
}
#else
void WatchDisplayConnection(const std::string&) {}
#endif

}  // namespace

void WindowHost::SetDisplayLostHook(std::function<void()> hook) { DisplayLostHook() = std::move(hook); }

WindowHost::~WindowHost() { Close(); }

// Finger ids are large and arbitrary; pointers get small numbers from 1 up
// (0 is the mouse), reused once a finger lifts.
int WindowHost::PointerForFinger(std::int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

bool WindowHost::DisplayAvailable() {
  static int available = -1;
  if (available >= 0) return available == 1;
  available = 0;
  const SdlApi* sdl = Sdl::Api();
  if (!sdl) return false;
#ifdef __EMSCRIPTEN__
  // The page's canvas is there; its WebGL context is made once, by Open, which
  // tells when there is none (a probe's would cost a second start of WebGL).
  available = 1;
  return true;
#endif
  ChooseVideoDriver(*sdl);
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  Probe probe;
  probe.context = CreateContext(*sdl, probe.window, "probe", 16, 16, SDL_WINDOW_HIDDEN, &probe.es);
  if (!probe.context) {
    if (probe.window) sdl->DestroyWindow(probe.window);
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  available = 1;
  PinGLDriver();
  KeptProbe() = probe;
  return true;
}

void WindowHost::FitToDisplay(int width, int height, int displayWidth, int displayHeight, int& outWidth,
                              int& outHeight) {
  outWidth = std::max(1, width);
  outHeight = std::max(1, height);
  if (displayWidth <= 0 || displayHeight <= 0) return;
  const double scale = std::min({1.0, double(displayWidth) * DISPLAY_FILL / outWidth, double(displayHeight) * DISPLAY_FILL / outHeight});
  outWidth = std::max(1, static_cast<int>(std::lround(outWidth * scale)));
  outHeight = std::max(1, static_cast<int>(std::lround(outHeight * scale)));
}

Vec2 WindowHost::ToScreenPoint(float windowX, float windowY, int windowWidth, int windowHeight, int drawableWidth,
                               int drawableHeight) {
  const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
  return {windowX * sx, (static_cast<float>(windowHeight) - windowY) * sy};
}

std::string WindowHost::ScreenshotPath(const std::string& dir, int number, const std::string& label) {
  std::string safe;
  for (char c : label) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    safe += ok ? c : '_';
  }
  if (safe.empty()) safe = "frame";
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%03d-", number);
  return (std::filesystem::path(dir) / (prefix + safe + ".png")).string();
}

bool WindowHost::Open(const Options& options) {
  sdl_ = Sdl::Api();
  if (!sdl_) {
    Log::Error("window: no SDL, so no window");
    return false;
  }
  ChooseVideoDriver(*sdl_);
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: SDL video does not start: ") + sdl_->GetError());
    return false;
  }
  driver_ = sdl_->GetCurrentVideoDriver() ? sdl_->GetCurrentVideoDriver() : "";
  // Touch stays touch; the mouse events SDL makes up from it would press twice.
  sdl_->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdl_->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_Rect usable{0, 0, 0, 0};
  // The offscreen driver has no real display to fit into.
  if (driver_ != "offscreen" && sdl_->GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas on screen; the game draws at the size it was
  // given (the page's pixels unless the address says otherwise), scaled to fit.
  w = std::max(1, options.width);
  h = std::max(1, options.height);
  const Uint32 windowFlags = 0;
#else
  FitToDisplay(options.width, options.height, usable.w, usable.h, w, h);
  const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  SDL_GLContext context = TakeProbe(*sdl_, window_, title_.c_str(), w, h, windowFlags);
  if (!context) context = CreateContext(*sdl_, window_, title_.c_str(), w, h, windowFlags);
  if (!context) {
    Log::Error(std::string("window: no OpenGL 3.3 window: ") + sdl_->GetError());
    sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  context_ = context;
  sdl_->GL_MakeCurrent(window_, context);
  PinGLDriver();
  WatchDisplayConnection(driver_);
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (BrowserLoop); a swap interval would move
  // its timer to animation frames.
  vsync_ = true;
  // A page that replays a script is a test's: each frame is a 60th of a
  // second, as headless, so the replay does what it does on the desktop
  // however slowly the browser draws.
  fixedStep_ = fixedStep_ || !options.script.empty();
#else
  vsync_ = sdl_->GL_SetSwapInterval(1) == 0;
#endif
  // Linked shader programs are kept in the data directory between runs.
  render::ShaderCache::SetFile(options.dataDir.empty() ? std::filesystem::path()
                                                       : std::filesystem::path(options.dataDir) / "shaders.cache");
  auto renderer = MakeGLRenderer();
  if (!renderer) {
    Close();
    return false;
  }
  Renderer::Install(std::move(renderer));
  UpdateScreenSize();
  Log::Info("window: " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " on " + driver_ +
            (vsync_ ? ", vsync" : ", no vsync"));
  screenshotDir_ = options.screenshotDir;
  if (!screenshotDir_.empty() && !Screenshot::PrepareDirectory(screenshotDir_, "window")) screenshotDir_.clear();
  if (!screenshotDir_.empty())
    Screenshot::SetWriter([this](const std::string& label) { pendingScreenshots_.push_back(label); });
  lastCounter_ = sdl_->GetPerformanceCounter();
  quit_ = false;
  sleepApplied_ = false;
  return true;
}

void WindowHost::UpdateScreenSize() {
  sdl_->GetWindowSize(window_, &windowWidth_, &windowHeight_);
  sdl_->GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  Screen::SetSize(drawableWidth_, drawableHeight_);
}

// A page is resized and turned under the game: the canvas takes the size the
// page asks for, so the picture is never stretched.
void WindowHost::FollowPageSize() {
  int w = 0, h = 0;
  if (!BrowserPage::WantedDrawingSize(w, h) || (w == windowWidth_ && h == windowHeight_)) return;
  sdl_->SetWindowSize(window_, w, h);
  UpdateScreenSize();
  Log::Info("window: drawing at " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
            " for the page's new size");
}

bool WindowHost::PumpEvents() {
  if (!window_) return false;
  // Only on a change: the driver may talk to the desktop's session bus for it.
  const bool awake = Screen::SleepTimeout() == Screen::kNeverSleep;
  if (awake != keepAwake_ || !sleepApplied_) {
    awake ? sdl_->DisableScreenSaver() : sdl_->EnableScreenSaver();
    keepAwake_ = awake;
    sleepApplied_ = true;
  }
  SDL_Event e;
  while (sdl_->PollEvent(&e)) HandleEvent(e);
  FollowPageSize();
  return !quit_;
}

void WindowHost::Pointer(int kind, float windowX, float windowY, int pointerId) {
  const Vec2 p = ToScreenPoint(windowX, windowY, windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
  auto& events = ui::EventSystem::Get();
  if (kind == POINTER_DOWN)
    events.PointerDown(p, pointerId);
  else if (kind == POINTER_MOVE)
    events.PointerMove(p, pointerId);
  else
    events.PointerUp(p, pointerId);
}

// Only changes are told, so a restore without a minimise reports no resume.
void WindowHost::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  sdk::AppLifecycle::NotifyPause(paused);
}

// A window that never had the focus (a virtual display without a window
// manager) reports no loss of it.
void WindowHost::SetFocused(bool focused) {
  if (focused == focused_) return;
  const bool hadFocus = everFocused_;
  focused_ = focused;
  everFocused_ = everFocused_ || focused;
  if (focused || hadFocus) sdk::AppLifecycle::NotifyFocus(focused);
}

void WindowHost::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
      // A minimised desktop window is the phone's background.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocused(false);
#ifdef __EMSCRIPTEN__
      // A page in a hidden tab is the phone's background.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) SetPaused(false);
#endif
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Pointer(POINTER_DOWN, static_cast<float>(e.button.x), static_cast<float>(e.button.y), MOUSE_POINTER);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        Pointer(POINTER_MOVE, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), MOUSE_POINTER);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Pointer(POINTER_UP, static_cast<float>(e.button.x), static_cast<float>(e.button.y), MOUSE_POINTER);
      break;
    case SDL_FINGERDOWN:
      Pointer(POINTER_DOWN, e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_, PointerForFinger(e.tfinger.fingerId, true));
      break;
    case SDL_FINGERMOTION:
      if (int id = PointerForFinger(e.tfinger.fingerId, false); id > 0)
        Pointer(POINTER_MOVE, e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_, id);
      break;
    case SDL_FINGERUP:
      if (int id = PointerForFinger(e.tfinger.fingerId, false); id > 0) {
        Pointer(POINTER_UP, e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_, id);
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    default: break;
  }
}

float WindowHost::NextFrameTime() {
  if (fixedStep_) return FIXED_STEP;
  const double frequency = static_cast<double>(sdl_->GetPerformanceFrequency());
  Uint64 now = sdl_->GetPerformanceCounter();
  double elapsed = (now - lastCounter_) / frequency;
  // Without vsync the last frame's own work is all the time since it began
  // (the swap included: a software rasteriser draws there); with vsync,
  // Present measured it before the swap's wait.
  if (lastCounter_ && !vsync_) NoteFrameWork(elapsed);
  // Without vsync, keep to about 60 frames a second instead of spinning.
  if (!vsync_ && paced_ && elapsed < FALLBACK_FRAME) {
    sdl_->Delay(static_cast<Uint32>((FALLBACK_FRAME - elapsed) * 1000.0));
    now = sdl_->GetPerformanceCounter();
    elapsed = (now - lastCounter_) / frequency;
  }
  lastCounter_ = now;
  return std::clamp(static_cast<float>(elapsed), MIN_FRAME_TIME, MAX_FRAME_TIME);
}

void WindowHost::WritePendingScreenshots(bool fromKeptFrame) {
  if (pendingScreenshots_.empty()) return;
  Image frame = fromKeptFrame ? Renderer::Get().ReadKeptFrame() : Renderer::Get().ReadPixels();
  for (const std::string& label : pendingScreenshots_) {
    const std::string path = ScreenshotPath(screenshotDir_, screenshotsWritten_ + 1, label);
    if (frame.Empty()) {
      Log::Error("window: nothing to take a screenshot of for " + path);
      continue;
    }
    if (frame.WritePng(path)) {
      ++screenshotsWritten_;
      Log::Info("window: screenshot " + path);
    }
  }
  pendingScreenshots_.clear();
}

void WindowHost::Present() {
  if (!window_) return;
  // The frame is drawn but not yet shown: the back buffer still holds it.
  WritePendingScreenshots(false);
  if (!screenshotDir_.empty()) Renderer::Get().KeepFrame();
  if (vsync_ && !fixedStep_ && lastCounter_)
    NoteFrameWork((sdl_->GetPerformanceCounter() - lastCounter_) / static_cast<double>(sdl_->GetPerformanceFrequency()));
  sdl_->GL_SwapWindow(window_);
  render::PictureDecoder::EndFrame();
  Font::EndFrame();
}

// What the render scale follows, and the frame log's figure.
void WindowHost::NoteFrameWork(double seconds) {
  const float ms = static_cast<float>(seconds * 1000.0);
  render::RenderScale::NoteFrameTime(ms);
  if (frameTimes_.size() < MAX_FRAMES_MEASURED) {
    frameTimes_.push_back(ms);
    frameTriangles_.push_back(Renderer::Get().LastFrameStats().triangles);
  }
}

void WindowHost::Close() {
  if (!window_) return;
  LogFrameTimes();
  if (!screenshotDir_.empty()) {
    Screenshot::Capture("end");
    WritePendingScreenshots(true);
    Screenshot::SetWriter({});
    screenshotDir_.clear();
  }
  // The renderer's GL objects go while their context is still current.
  Renderer::Install(nullptr);
  if (context_) sdl_->GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  sdl_->DestroyWindow(window_);
  window_ = nullptr;
  fingers_.clear();
  sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// For the performance record:
//   window: median frame 12.34 ms over 600 frames at 1080x2340, the scene at 0.70, 61234 triangles
void WindowHost::LogFrameTimes() {
  if (frameTimes_.size() < 2) return;
  // The first frame holds the start-up.
  std::vector<float> times(frameTimes_.begin() + 1, frameTimes_.end());
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  std::vector<long> triangles(frameTriangles_.begin() + 1, frameTriangles_.end());
  std::nth_element(triangles.begin(), triangles.begin() + triangles.size() / 2, triangles.end());
  char text[200];
  std::snprintf(text, sizeof text, "window: median frame %.2f ms over %zu frames at %dx%d, the scene at %.2f, %ld triangles",
                times[times.size() / 2], times.size(), drawableWidth_, drawableHeight_, render::RenderScale::Current(),
                triangles[triangles.size() / 2]);
  Log::Info(text);
  frameTimes_.clear();
  frameTriangles_.clear();
}

std::unique_ptr<Host> MakeWindowHost(std::string title) { return std::make_unique<WindowHost>(std::move(title)); }

}  // namespace engine
