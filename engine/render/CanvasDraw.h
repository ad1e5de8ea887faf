// Turns the scene's canvases, 3D texts and particles into draw lists: what
// each image, text, outline and shadow covers, in the order it is drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace engine::render {

// The part of a rect an image covers, as triangles in the rect's unit square
// (0,0 bottom-left, 1,1 top-right): the whole square when not filled.
std::vector<Vec2> FillTriangles(ui::ImageType type, ui::FillMethod method, int origin, float amount, bool clockwise);

// Every active root canvas, bottom first; each element's shadows and
// outlines go just before the element. Positions are screen pixels.
void BuildCanvases(DrawList& out);
// The 3D texts of the scene on the layers of cullingMask, in world space.
void BuildTextMeshes(DrawList& out, uint32_t cullingMask = ~0u);
// The live particles on the layers of cullingMask, as quads facing the
// camera (its right and up axes).
void BuildParticles(DrawList& out, const Vec3& cameraRight, const Vec3& cameraUp, uint32_t cullingMask = ~0u);
// The layer bit of an object's layer is in the mask (layers outside 0..31 always are).
bool OnLayers(int layer, uint32_t cullingMask);

}  // namespace engine::render
