/*
 * Defines the OpenGL function pointers and fills them through SDL, going down ENGINE_GL_FUNCTIONS
 * and stopping at the first name not found. Until Load has returned true some may be null, which
 * callers can ask Loaded about.
 */
#include "engine/render/GL.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Sdl.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load() {
  // Reset first, so a failed reload does not leave Loaded reporting an earlier success.
  loaded = false;
  const SdlApi* sdl = Sdl::Api();
  if (!sdl) return false;
#define ENGINE_GL_LOAD(type, name)                                             \
  name = reinterpret_cast<type>(sdl->GL_GetProcAddress("gl" #name));            \
  if (!name) {                                                                 \
    Log::Error(std::string("render: the OpenGL function gl") + #name + " is missing"); \
    return false;                                                              \
  }
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  loaded = true;
  return true;
}

bool Loaded() { return loaded; }

}  // namespace engine::gl
