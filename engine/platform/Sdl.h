// SDL2, loaded the first time the program needs it: for the display probe, a
// window, the sound card or haptics. A headless run never maps it, nor the
// forty libraries it pulls in (X11, Wayland, the sound servers, their codecs).
// The browser links it in.
#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// Every SDL function the program calls, named without SDL's prefix. Add one
// here and it is declared and resolved with the rest.
#define ENGINE_SDL_FUNCTIONS(X)                                                                    \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(Delay)                                \
  X(GetPerformanceCounter) X(GetPerformanceFrequency) X(PollEvent)                                 \
  X(GetCurrentVideoDriver) X(GetDisplayUsableBounds) X(DisableScreenSaver) X(EnableScreenSaver)     \
  X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(SetWindowSize)                               \
  X(GL_ResetAttributes) X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext)                 \
  X(GL_MakeCurrent) X(GL_SetSwapInterval) X(GL_GetDrawableSize) X(GL_SwapWindow)                   \
  X(GL_GetProcAddress)                                                                             \
  X(NumHaptics) X(HapticOpen) X(HapticClose) X(HapticRumbleSupported) X(HapticRumbleInit)          \
  X(HapticRumblePlay) X(NumJoysticks) X(IsGameController) X(GameControllerOpen)                    \
  X(GameControllerClose) X(GameControllerHasRumble) X(GameControllerRumble)                        \
  X(RWFromConstMem)

struct SdlApi {
#define ENGINE_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_MEMBER)
#undef ENGINE_SDL_MEMBER
};

class Sdl {
 public:
  static constexpr const char* LIBRARY = "libSDL2-2.0.so.0";

  // SDL's functions, resolved on the first call and kept; null when the
  // library or one of its functions is missing (said once in the log), and
  // then there is no window, sound card or rumble.
  static const SdlApi* Api();
  // Resolves the functions from another library on the next Api(); tests
  // name a missing one to see the fallback, then SDL's own again.
  static void Use(const char* library);
  // Resolves every function from the library into api; false with the
  // reason in error. The library stays loaded: SDL's threads outlive callers.
  static bool Resolve(const char* library, SdlApi& api, std::string& error);
};

}  // namespace engine
