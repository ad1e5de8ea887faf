/*
 * Builds the triangles that put canvases, 3D texts and particles into a DrawList. BuildCanvases
 * walks each canvas's object tree parent first, multiplying group alpha on the way down, and hands
 * each enabled graphic to the drawing function for its class, its shadows and outlines ahead of
 * it. Canvas positions come out as flat screen pixels, while BuildTextMeshes and BuildParticles
 * emit world-space quads filtered by layer. Text layouts are cached between canvas builds, and the
 * cache, the build counter and the particle scratch list are plain statics without a lock, so
 * builds must not overlap on several threads.
 */
#include "engine/render/CanvasDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/DrawnList.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"

namespace engine::render {
namespace {

constexpr float PI = 3.14159265358979f;

// ---- Fills ----------------------------------------------------------------

// How far a ray from p (inside the unit square) travels before leaving it.
float ExitDistance(Vec2 p, Vec2 d) {
  float t = 1e9f;
  // Components within 1e-7 of zero are skipped because rounding gives a vertical or horizontal ray
  // a tiny sideways part. The cosine of 90 degrees comes out near -4e-8 in float, which from pivot
  // (0, 0) would otherwise make the distance 0 and flatten the triangle.
  if (d.x > 1e-7f) t = std::min(t, (1 - p.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, -p.x / d.x);
  if (d.y > 1e-7f) t = std::min(t, (1 - p.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, -p.y / d.y);
  return t;
}

// A fan around pivot from angle start (degrees, counter-clockwise from +x)
// through sweep degrees (negative: clockwise), out to the square's edge. The
// fan has a point at every corner it passes, so its outline is exact.
std::vector<Vec2> RadialFan(Vec2 pivot, float start, float sweep) {
  std::vector<float> angles{start};
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 c : corners) {
    Vec2 d = c - pivot;
    // A corner that is the pivot itself has no direction, so it cannot bound a triangle.
    if (glm::length(d) < 1e-6f) continue;
    // atan2 gives -180 to 180 while the callers' starts lie between -180 and 360. fmod keeps the
    // sign of its operand, so the 720 added below keeps it positive and the result within 0 to
    // 360.
    float a = glm::degrees(std::atan2(d.y, d.x));
    // The corner's angle measured from start in the sweep's direction.
    float rel = sweep >= 0 ? std::fmod(a - start + 720.0f, 360.0f) : std::fmod(start - a + 720.0f, 360.0f);
    // Corners on the first or last ray are left out, as those rays already reach them and would
    // add empty triangles. From the centre with start -90 and sweep 180, the corners at -45 and 45
    // stay, giving the rays -90, -45, 45, 90 and three triangles over the right half.
    if (rel > 1e-4f && rel < std::fabs(sweep) - 1e-4f) angles.push_back(sweep >= 0 ? start + rel : start - rel);
  }
  angles.push_back(start + sweep);
  // The corners were found in the square's order, not the sweep's. Start and end are already in
  // place and stay out of the sort.
  std::sort(angles.begin() + 1, angles.end() - 1,
            [sweep](float a, float b) { return sweep >= 0 ? a < b : a > b; });
  std::vector<Vec2> tris;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 d0(std::cos(glm::radians(angles[i])), std::sin(glm::radians(angles[i])));
    Vec2 d1(std::cos(glm::radians(angles[i + 1])), std::sin(glm::radians(angles[i + 1])));
    tris.insert(tris.end(), {pivot, pivot + d0 * ExitDistance(pivot, d0), pivot + d1 * ExitDistance(pivot, d1)});
  }
  return tris;
}

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1), in the same three-points-each form
// that RadialFan returns.
std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}};
}

// ---- Canvases ---------------------------------------------------------------

struct Element {
  // Borrowed from the object's transform, so an Element must not outlive the drawing of that
  // object.
  const Mat4* localToWorld;
  ui::UiRect rect;  // local, around the pivot
};

// The world x and y of a canvas element are used directly as pixels. Its z is dropped, so only the
// order of drawing decides what lies on top.
Vec3 ToScreen(const Element& e, Vec2 local) {
  Vec4 p = *e.localToWorld * Vec4(local.x, local.y, 0, 1);
  return {p.x, p.y, 0};
}

Color Tint(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// The sprite's texture, or null (plain white) for no sprite or a missing one.
const Image* SpriteImage(const std::string& path, float& aspect) {
  // An aspect of 0 tells DrawImage that there is no picture whose proportions it could preserve.
  aspect = 0;
  if (path.empty()) return nullptr;
  auto sprite = Sprite::Find(path);
  if (!sprite || sprite->image.Empty()) return nullptr;
  aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
  return &sprite->image;
}

void DrawImage(DrawList& out, const Element& e, const ui::Image& image, const Color& colour, Vec2 offset) {
  float aspect = 0;
  const Image* texture = SpriteImage(image.sprite, aspect);
  ui::UiRect r = e.rect;
  if (image.preserveAspect && aspect > 0 && r.width > 0 && r.height > 0) {
    // The largest box of the sprite's proportions that fits, centred in the rect. A square sprite
    // in a 200 by 100 rect gets w = min(200, 100) = 100 and h = 100, and moves 50 to the right.
    const float w = std::min(r.width, r.height * aspect), h = w / aspect;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  static const std::vector<Vec2> whole = Box(0, 0, 1, 1);
  std::vector<Vec2> filled;
  // Image types other than Filled are drawn as one stretched square. A fill amount of 0 leaves the
  // list empty, and nothing is drawn.
  if (image.type == ui::ImageType::Filled)
    filled = FillTriangles(image.type, image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise);
  const std::vector<Vec2>& tris = image.type == ui::ImageType::Filled ? filled : whole;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    DrawVertex v[3];
    for (int k = 0; k < 3; ++k) {
      Vec2 s = tris[i + k];
      // The same point of the unit square gives both position and texture coordinate, so a partial
      // fill uncovers the picture rather than squeezing it. v is flipped because images count it
      // from the top.
      v[k] = {ToScreen(e, {r.x + s.x * r.width + offset.x, r.y + s.y * r.height + offset.y}), {s.x, 1 - s.y}, colour};
    }
    out.Triangle(texture, v[0], v[1], v[2]);
  }
}

void DrawRawImage(DrawList& out, const Element& e, const ui::RawImage& raw, const Color& colour, Vec2 offset) {
  // A render target takes precedence over a sprite of the same name.
  const bool target = HasRenderTarget(raw.texture);
  float aspect = 0;
  const Image* texture = target ? RenderTargetImage(raw.texture) : SpriteImage(raw.texture, aspect);
  const ui::UiRect& r = e.rect;
  std::array<Vec3, 4> corners{ToScreen(e, {r.x + offset.x, r.y + offset.y}),
                              ToScreen(e, {r.x + offset.x, r.YMax() + offset.y}),
                              ToScreen(e, {r.XMax() + offset.x, r.YMax() + offset.y}),
                              ToScreen(e, {r.XMax() + offset.x, r.y + offset.y})};
  // uvRect counts v from the bottom, as a camera's picture does; our
  // images count it from the top.
  const Vec4& uv = raw.uvRect;
  // For the whole uvRect (0, 0, 1, 1) a target passes (0, 1) and (1, 0), and a sprite (0, 0) and
  // (1, 1). The lower half (0, 0, 1, 0.5) of a sprite becomes v from 0.5 to 1.
  if (target)
    out.Quad(texture, corners, {uv.x, uv.y + uv.w}, {uv.x + uv.z, uv.y}, colour);
  else
    out.Quad(texture, corners, {uv.x, 1 - (uv.y + uv.w)}, {uv.x + uv.z, 1 - uv.y}, colour);
}

// A text's glyphs as its font last laid them out, kept while its string,
// font, size, rect and alignment stay as they were: laying a text out makes
// several lists, and a text's shadow and outline draw it again.
struct TextLayout {
  std::shared_ptr<Font> font;  // held, so that another font cannot take its address
  std::string text;
  float size = 0;
  ui::UiRect rect;
  ui::TextAnchor alignment{};
  std::vector<Font::Quad> quads;
  uint64_t drawnIn = 0;  // the last canvas build that drew it
};

std::unordered_map<const ui::Text*, TextLayout>& Layouts() {
  // Allocated once and never freed, so no destructor runs at exit while other statics are being
  // torn down.
  static auto* layouts = new std::unordered_map<const ui::Text*, TextLayout>;
  return *layouts;
}
uint64_t canvasBuild = 0;

// Forgets, now and then, the layouts of texts no build has drawn for a while.
void ForgetUndrawnLayouts() {
  constexpr uint64_t KEEP = 64;  // builds
  if (++canvasBuild % KEEP != 0) return;
  // Sweeps run on every 64th build, so a layout goes 65 to 128 builds after its last drawing. At
  // build 128, one last drawn in build 63 is erased, while one drawn in build 64 stays until build
  // 192.
  std::erase_if(Layouts(), [](const auto& entry) { return entry.second.drawnIn + KEEP < canvasBuild; });
}

// The text's address is only the key. Every input of the layout is compared as well, so a new text
// at a freed address cannot receive stale glyphs. Colour and offset are applied by DrawText and
// need no new layout. An input added to Layout must also be added to this comparison.
const std::vector<Font::Quad>& LaidOut(const ui::Text& text, const std::shared_ptr<Font>& font, const ui::UiRect& rect) {
  TextLayout& l = Layouts()[&text];
  const auto size = static_cast<float>(text.fontSize);
  const bool same = l.font == font && l.text == text.text && l.size == size && l.rect.x == rect.x &&
                    l.rect.y == rect.y && l.rect.width == rect.width && l.rect.height == rect.height &&
                    l.alignment == text.alignment;
  if (!same) {
    l.font = font;
    l.text = text.text;
    l.size = size;
    l.rect = rect;
    l.alignment = text.alignment;
    l.quads = font->Layout(text.text, size, rect, text.alignment);
  }
  l.drawnIn = canvasBuild;
  return l.quads;
}

void DrawText(DrawList& out, const Element& e, const ui::Text& text, const Color& colour, Vec2 offset) {
  if (text.text.empty()) return;
  auto font = Font::Find(text.font);
  if (!font) return;
  for (const Font::Quad& q : LaidOut(text, font, e.rect)) {
    Vec2 a = q.min + offset, b = q.max + offset;
    out.Quad(&font->Atlas(), {ToScreen(e, a), ToScreen(e, {a.x, b.y}), ToScreen(e, b), ToScreen(e, {b.x, a.y})},
             q.uvMin, q.uvMax, colour);
  }
}

// Everything the element's graphic draws, once at the given offset and colour.
void DrawGraphic(DrawList& out, const Element& e, const ui::Graphic& g, const Color& colour, Vec2 offset) {
  // A graphic of any other class draws nothing; a new kind needs a branch here, and its shadows
  // and outlines then follow from DrawEffects.
  if (auto* image = dynamic_cast<const ui::Image*>(&g))
    DrawImage(out, e, *image, colour, offset);
  else if (auto* raw = dynamic_cast<const ui::RawImage*>(&g))
    DrawRawImage(out, e, *raw, colour, offset);
  else if (auto* text = dynamic_cast<const ui::Text*>(&g))
    DrawText(out, e, *text, colour, offset);
}

void DrawEffects(DrawList& out, const Element& e, GameObject& object, const ui::Graphic& g, float groupAlpha) {
  for (ui::Shadow* shadow : object.GetComponents<ui::Shadow>()) {
    if (!shadow->Enabled()) continue;
    Color c = shadow->effectColor;
    // The effect fades with its groups, and with the graphic too if it asks. An effect alpha of
    // 0.5, a group alpha of 0.5 and a graphic alpha of 0.8 give 0.2.
    c.a *= groupAlpha * (shadow->useGraphicAlpha ? g.color.a : 1.0f);
    const Vec2 d = shadow->effectDistance;
    if (dynamic_cast<const ui::Outline*>(shadow)) {
      // An outline is four copies of the graphic, one towards each diagonal, so an outlined text
      // costs five times its glyph quads.
      for (Vec2 o : {Vec2(d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, d.y), Vec2(-d.x, -d.y)}) DrawGraphic(out, e, g, c, o);
    } else {
      DrawGraphic(out, e, g, c, d);
    }
  }
}

float GroupAlpha(GameObject& object, float parentAlpha) {
  float alpha = parentAlpha;
  for (ui::CanvasGroup* group : object.GetComponents<ui::CanvasGroup>()) {
    if (!group->Enabled()) continue;
    if (group->ignoreParentGroups) alpha = 1;
    alpha *= group->alpha;
  }
  // A group that ignores its parents only resets what came before it on this object.
  return alpha;
}

void DrawTree(DrawList& out, Transform& t, float parentAlpha) {
  GameObject& object = *t.GetGameObject();
  // Returning here leaves out the whole subtree, which is why only the object's own flag needs
  // testing.
  if (!object.ActiveSelf()) return;
  const float alpha = GroupAlpha(object, parentAlpha);
  if (auto* rt = object.GetComponent<ui::RectTransform>()) {
    Element e{&t.LocalToWorld(), rt->Rect()};
    // The object's graphics as GetComponents finds them, without a list made for them each frame.
    for (const auto& c : object.Components()) {
      auto* g = dynamic_cast<ui::Graphic*>(c.get());
      if (!g || g->IsDestroying() || !g->Enabled()) continue;
      DrawEffects(out, e, object, *g, alpha);
      DrawGraphic(out, e, *g, Tint(g->color, alpha), {0, 0});
    }
  }
  // Children come after their parent's graphics and so cover them, later siblings over earlier
  // ones. An object without a RectTransform draws nothing itself but still passes its alpha on.
  for (int i = 0; i < t.ChildCount(); ++i) DrawTree(out, *t.GetChild(i), alpha);
}

// ---- Particles ----------------------------------------------------------------

// A soft round dot, the look of a particle without a textured material.
const Image& DefaultParticleImage() {
  static const Image image = [] {
    const int n = 64;
    Image dot = Image::Make(n, n, 0xFFFFFF00);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // A smoothstep of the distance from the edge: full at the centre, half at half the radius,
        // and 0 from the circle out to the corners, with no visible rim.
        dot.Pixel(x, y)[3] = static_cast<uint8_t>(std::round(255 * a * a * (3 - 2 * a)));
      }
    return dot;
  }();
  return image;
}

}  // namespace

std::vector<Vec2> FillTriangles(ui::ImageType type, ui::FillMethod method, int origin, float amount, bool clockwise) {
  using ui::FillMethod;
  if (type != ui::ImageType::Filled) return Box(0, 0, 1, 1);
  const float f = std::clamp(amount, 0.0f, 1.0f);
  if (f <= 0) return {};
  switch (method) {
    // Origin 1 fills from the right, or from the top in the vertical case; other values fill from
    // the left or the bottom. An amount of 0.25 from the right covers x from 0.75 to 1.
    case FillMethod::Horizontal: return origin == 1 ? Box(1 - f, 0, 1, 1) : Box(0, 0, f, 1);
    case FillMethod::Vertical: return origin == 1 ? Box(0, 1 - f, 1, 1) : Box(0, 0, 1, f);
    case FillMethod::Radial90: {
      const Vec2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float bisectors[] = {45, -45, -135, 135};
      const int o = std::clamp(origin, 0, 3);
      // The bisector points from the corner into the square, and the quarter turn starts 45
      // degrees to one side of it. Origin 0 clockwise starts at 90, and an amount of 0.5 sweeps to
      // 45, leaving the triangle above the diagonal.
      const float start = clockwise ? bisectors[o] + 45 : bisectors[o] - 45;
      return RadialFan(pivots[o], start, (clockwise ? -90.0f : 90.0f) * f);
    }
    case FillMethod::Radial180: {
      const Vec2 pivots[] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
      const float inward[] = {90, 180, 270, 0};
      const int o = std::clamp(origin, 0, 3);
      // The half turn starts along the pivot's edge, 90 degrees from the inward direction. Origin
      // 0 counter-clockwise starts at 0, and an amount of 0.5 sweeps to 90, the right half.
      const float start = clockwise ? inward[o] + 90 : inward[o] - 90;
      return RadialFan(pivots[o], start, (clockwise ? -180.0f : 180.0f) * f);
    }
    case FillMethod::Radial360: {
      const float starts[] = {-90, 0, 90, 180};
      return RadialFan({0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], (clockwise ? -360.0f : 360.0f) * f);
    }
  }
  return Box(0, 0, 1, 1);
}

void BuildCanvases(DrawList& out) {
  // Goes first, since it advances the build number that LaidOut stamps on the layouts drawn below.
  ForgetUndrawnLayouts();
  for (ui::Canvas* canvas : ui::Canvas::LayoutAll()) {
    Transform* t = canvas->GetTransform();
    // Groups above the root canvas still fade it.
    float alpha = 1;
    // Starts from the parent because DrawTree applies the canvas object's own groups; asking from
    // the canvas itself would count them twice.
    if (Transform* parent = t->Parent()) alpha = ui::CanvasGroup::EffectOn(parent->GetGameObject()).alpha;
    DrawTree(out, *t, alpha);
  }
}

bool OnLayers(int layer, uint32_t cullingMask) {
  // The range is tested before the shift, as shifting by a negative count or by 32 and more is
  // undefined.
  return layer < 0 || layer >= 32 || (cullingMask & (1u << layer)) != 0;
}

void BuildTextMeshes(DrawList& out, uint32_t cullingMask) {
  bool noFont = false;
  DrawnList<ui::TextMesh3D>::ForEach([&](ui::TextMesh3D* mesh) {
    // ForEach is not stopped from inside the callback, so once the default font is found missing
    // the flag makes the remaining meshes return at once.
    if (noFont || mesh->text.empty() || !OnLayers(mesh->GetGameObject()->Layer(), cullingMask)) return;
    auto font = Font::Default();
    if (!font) {
      noFont = true;
      return;
    }
    const float size = static_cast<float>(mesh->fontSize);
    // The block's size places it by the anchor; the alignment then sets each line within it.
    Vec2 block = font->Measure(mesh->text, size);
    const int a = static_cast<int>(mesh->anchor);
    // The anchor counts row by row from the upper left: a % 3 is the column and a / 3 the row.
    // With y up, anchor 0 hangs the block below and right of the origin, and anchor 4 centres it.
    const float x = a % 3 == 0 ? 0 : a % 3 == 1 ? -block.x * 0.5f : -block.x;
    const float y = a / 3 == 0 ? -block.y : a / 3 == 1 ? -block.y * 0.5f : 0;
    const int alignColumn = static_cast<int>(mesh->alignment) % 3;
    const auto layoutAnchor = static_cast<ui::TextAnchor>(3 + alignColumn);  // middle row, the line's column
    // The character size scales the laid-out block before the object's own transform, so it
    // changes the text's size without moving its anchor point.
    const Mat4 world = mesh->GetTransform()->LocalToWorld() * glm::scale(Mat4(1.0f), Vec3(mesh->characterSize));
    for (const Font::Quad& q : font->Layout(mesh->text, size, {x, y, block.x, block.y}, layoutAnchor, false)) {
      auto at = [&](float px, float py) { return Vec3(world * Vec4(px, py, 0, 1)); };
      out.Quad(&font->Atlas(), {at(q.min.x, q.min.y), at(q.min.x, q.max.y), at(q.max.x, q.max.y), at(q.max.x, q.min.y)},
               q.uvMin, q.uvMax, mesh->color);
    }
  });
}

void BuildParticles(DrawList& out, const Vec3& right, const Vec3& up, uint32_t cullingMask) {
  static std::vector<ParticleBillboard> billboards;  // kept to reuse its storage
  DrawnList<ParticleSystem>::ForEach([&](ParticleSystem* ps) {
    if (ps->ParticleCount() == 0 || !OnLayers(ps->GetGameObject()->Layer(), cullingMask)) return;
    const Image* texture = &DefaultParticleImage();
    Color tint = Color::White();
    // Without a material the particles keep a white tint and the soft dot. A material that has no
    // texture, or whose texture is not found, still tints the dot.
    if (!ps->material.empty())
      if (auto m = LoadMaterial(ps->material)) {
        tint = m->colour;
        if (!m->texture.empty())
          if (auto sprite = Sprite::Find(m->texture)) texture = &sprite->image;
      }
    // AppendBillboards adds to the list, so without this the previous system's particles would be
    // drawn again with this one's texture.
    billboards.clear();
    ps->AppendBillboards(billboards);
    for (const ParticleBillboard& b : billboards) {
      // The size is the full side of the quad, so a particle of size 2 reaches 1 unit each way
      // along the camera's axes.
      const Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
      const Color c{b.color.r * tint.r, b.color.g * tint.g, b.color.b * tint.b, b.color.a * tint.a};
      out.Quad(texture, {b.position - r - u, b.position - r + u, b.position + r + u, b.position + r - u}, {0, 0}, {1, 1}, c);
    }
  });
}

}  // namespace engine::render
