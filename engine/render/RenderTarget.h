// Cameras that draw into a named texture instead of the screen (a preview of
// a model in a menu), and the stand-in images canvases use to show them.
#pragma once
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

// One stand-in per name, alive for the whole process; the GL renderer draws
// the camera's picture wherever a draw list uses it. Its rows run bottom
// first, as OpenGL renders them.
const Image* RenderTargetImage(std::string_view name);
// The name behind a stand-in, or null for any other image.
const std::string* RenderTargetName(const Image* image);
// An enabled camera on an active object draws into the named target.
bool HasRenderTarget(std::string_view name);

}  // namespace engine::render
