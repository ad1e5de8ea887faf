// TrueType fonts for canvas texts and 3D texts: the glyphs baked once into an
// atlas image, and the layout of a text into glyph quads.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font {
 public:
  static constexpr ResourceKind kKind = ResourceKind::Font;
  static constexpr float BAKE_SIZE = 48;  // pixel height the atlas is rendered at

  struct Glyph {
    float x0, y0, x1, y1;  // quad around the pen position at BAKE_SIZE, y up
    float u0, v0, u1, v1;  // in the atlas, v = 0 at the top
    float advance;
  };
  // One glyph placed by Layout: a rectangle in layout units, y up.
  struct Quad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;  // uvMin is the top-left of the glyph in the atlas
  };

  // Null, and "Font: <file> is not a usable font: <reason>", when the file is
  // missing, damaged or not a TrueType font: it is checked before any glyph is read.
  static std::shared_ptr<Font> LoadFromFile(const std::filesystem::path& file);
  static constexpr const char* DEFAULT_FONT = "Font/DejaVuSans";
  // Starts baking every font of the game's Font folder on worker threads (a
  // window's renderer does, as it starts); loading a font's file takes its
  // result, waiting for it if need be. Called once a frame, EndFrame lets the
  // fonts nobody took by the end of the PREFETCH_FRAMES-th frame go: they are
  // baked again when first drawn.
  static void PrefetchAll();
  static void EndFrame();
  static constexpr int PREFETCH_FRAMES = 2;
  // "Font/DejaVuSans" from the assets, else the system's DejaVu Sans; null
  // (and a log line, once) when neither is usable: texts are then left out.
  static std::shared_ptr<Font> Default();
  // The font at a resource path, or the default one for "" or a missing font.
  static std::shared_ptr<Font> Find(std::string_view path);

  const Image& Atlas() const { return atlas_; }
  const Glyph* Find(char32_t codepoint) const;  // the replacement glyph '?' for one not baked
  float LineHeight(float size) const { return lineHeight_ * size / BAKE_SIZE; }
  float Ascent(float size) const { return ascent_ * size / BAKE_SIZE; }
  float LineWidth(std::u32string_view line, float size) const;
  Vec2 Measure(std::string_view utf8, float size) const;  // widest line by all lines, unwrapped

  // Lays text out at size (the height of a line's em square) in rect,
  // placed by anchor. Lines break at '\n' and, with wrap, between words
  // where a line would pass the rect's width. A zero-width rect never wraps,
  // and a zero-sized one anchors the text around its point.
  std::vector<Quad> Layout(std::string_view utf8, float size, const ui::UiRect& rect, ui::TextAnchor anchor,
                           bool wrap = true) const;

  static std::u32string DecodeUtf8(std::string_view utf8);  // invalid bytes become U+FFFD

 private:
  // The font of file, or null with the reason it is not usable; logs nothing.
  static std::shared_ptr<Font> Build(const std::filesystem::path& file, std::string& reason);
  std::vector<std::u32string> BreakLines(const std::u32string& text, float size, float maxWidth) const;
  void WrapParagraph(const std::u32string& paragraph, float size, float maxWidth,
                     std::vector<std::u32string>& lines) const;
  Image atlas_;
  std::map<char32_t, Glyph> glyphs_;
  float ascent_ = 0, lineHeight_ = 0;
};

}  // namespace engine
