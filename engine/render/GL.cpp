#include "engine/render/GL.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine::gl {

#define RUNNER_GL_DEFINE(type, name) type name = nullptr;
RUNNER_GL_FUNCTIONS(RUNNER_GL_DEFINE)
#undef RUNNER_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load() {
  loaded = false;
#define RUNNER_GL_LOAD(type, name)                                             \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
  if (!name) {                                                                 \
    Log::Error(std::string("render: the OpenGL function gl") + #name + " is missing"); \
    return false;                                                              \
  }
  RUNNER_GL_FUNCTIONS(RUNNER_GL_LOAD)
#undef RUNNER_GL_LOAD
  loaded = true;
  return true;
}

bool Loaded() { return loaded; }

}  // namespace engine::gl
