/*
 * Turns the function lists of GL.h into storage and into lookups by name. The pointers start out
 * null; Load fills them through SDL, and only a run that finds every required function sets the
 * flag Loaded reports. Load has to succeed before the required pointers are called.
 */
#include "engine/render/GL.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Sdl.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load() {
  loaded = false;
  const SdlApi* sdl = Sdl::Api();
  if (!sdl) return false;
// The return leaves Load itself, so pointers found before the missing one stay set while loaded
// stays false.
#define ENGINE_GL_LOAD(type, name)                                             \
  name = reinterpret_cast<type>(sdl->GL_GetProcAddress("gl" #name));            \
  if (!name) {                                                                 \
    Log::Error(std::string("render: the OpenGL function gl") + #name + " is missing"); \
    return false;                                                              \
  }
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
#define ENGINE_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(sdl->GL_GetProcAddress("gl" #name));
  ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_LOAD_OPTIONAL)
#undef ENGINE_GL_LOAD_OPTIONAL
  loaded = true;
  return true;
}

bool Loaded() { return loaded; }

}  // namespace engine::gl
