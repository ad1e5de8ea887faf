#include "engine/platform/Sdl.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <atomic>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The sound card opens on a worker thread while the main thread may open the
// window, so the first load is behind a lock; later calls read `ready`.
struct Loaded {
  std::mutex mutex;
  std::atomic<const SdlApi*> ready{nullptr};
  std::string library = Sdl::LIBRARY;
  bool tried = false;
  SdlApi api;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

#ifndef __EMSCRIPTEN__
template <class F>
bool Find(void* library, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) error = std::string("it has no ") + name;
  return out != nullptr;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
bool Sdl::Resolve(const char*, SdlApi& api, std::string&) {
#define ENGINE_SDL_LINKED(name) api.name = &SDL_##name;
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_LINKED)
#undef ENGINE_SDL_LINKED
  return true;
}
#else
bool Sdl::Resolve(const char* library, SdlApi& api, std::string& error) {
  // Local, so SDL's symbols never stand in for anyone else's.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : "it cannot be opened";
    return false;
  }
#define ENGINE_SDL_FIND(name) Find(handle, "SDL_" #name, api.name, error) &&
  return ENGINE_SDL_FUNCTIONS(ENGINE_SDL_FIND) true;
#undef ENGINE_SDL_FIND
}
#endif

const SdlApi* Sdl::Api() {
  Loaded& s = State();
  if (const SdlApi* api = s.ready.load(std::memory_order_acquire)) return api;
  std::lock_guard lock(s.mutex);
  if (s.tried) return s.ready.load(std::memory_order_relaxed);
  s.tried = true;
  std::string error;
  SdlApi api;
  if (!Resolve(s.library.c_str(), api, error)) {
    Log::Warning("SDL: " + s.library + " cannot be loaded (" + error + "): no window, sound or rumble");
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  Log::Info("SDL: linked into the program");
#else
  Log::Info("SDL: " + s.library + " loaded");
#endif
  // Written only once every function is found: a device opened on an earlier
  // load keeps calling through it.
  s.api = api;
  s.ready.store(&s.api, std::memory_order_release);
  return &s.api;
}

void Sdl::Use(const char* library) {
  Loaded& s = State();
  std::lock_guard lock(s.mutex);
  s.library = library;
  s.tried = false;
  s.ready.store(nullptr, std::memory_order_release);
}

}  // namespace engine
