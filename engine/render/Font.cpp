#include "engine/render/Font.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
#include <optional>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/TrueTypeCheck.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr int ATLAS_SIZE = 1024;
constexpr int ATLAS_ROW_STEP = 64;
constexpr char32_t REPLACEMENT = U'?';
const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The characters the game's texts use: ASCII, Latin-1 and a few signs.
struct Range {
  char32_t first;
  int count;
};
// Each entry is a first code point and a count: {0x20, 95} covers 0x20 to 0x7E. CheckOutlines and
// LoadFromFile walk the same table, so a character added here is checked before it is baked.
constexpr Range RANGES[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}, {0x2190, 4}, {0x2605, 2}, {0x00D7, 1}};

// Slack for composite glyphs, whose parts are moved and scaled with rounding.
constexpr int OUTLINE_SLACK = 2;

// The rasterizer draws each glyph into the box the glyph states; a point
// outside it (a damaged file) would make it draw outside the bitmap.
std::string CheckOutlines(const stbtt_fontinfo& info) {
  for (const Range& r : RANGES) {
    for (int i = 0; i < r.count; ++i) {
      // A character the font lacks gives glyph 0, the font's own missing-glyph shape, and that one
      // is checked instead.
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(r.first) + i);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (!stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1)) continue;  // empty
      auto inside = [&](int x, int y) {
        return x >= x0 - OUTLINE_SLACK && x <= x1 + OUTLINE_SLACK && y >= y0 - OUTLINE_SLACK && y <= y1 + OUTLINE_SLACK;
      };
      stbtt_vertex* points = nullptr;
      const int count = stbtt_GetGlyphShape(&info, glyph, &points);
      bool ok = true;
      for (int k = 0; k < count && ok; ++k)
        ok = inside(points[k].x, points[k].y) && (points[k].type != STBTT_vcurve || inside(points[k].cx, points[k].cy));
      // Freed before the verdict is acted on, so a rejected glyph does not leak its outline.
      stbtt_FreeShape(&info, points);
      if (!ok) return "glyph " + std::to_string(glyph) + " has points outside its box";
    }
  }
  return {};
}

}  // namespace

std::u32string Font::DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading one bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more. -1 marks a
    // byte that cannot start a sequence, such as a stray continuation byte.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence must end inside the string: with extra = 2 and two bytes left, i + 2 equals
    // s.size() and the lead byte becomes U+FFFD. A one-byte character always fits.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. 0xC3 0xA9 starts as 0x03, then (0x03 << 6) |
    // 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only the lead byte is passed over, so a good character that follows
    // it is still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

namespace {

// The fonts being baked on workers, by the files they were found at, and
// the frames that have ended since.
struct Prefetched {
  std::filesystem::path file;
  std::future<std::shared_ptr<Font>> font;
};
struct Prefetches {
  std::vector<Prefetched> fonts;
  int framesEnded = 0;
};
Prefetches& ThePrefetches() {
  static Prefetches prefetches;
  return prefetches;
}

}  // namespace

void Font::PrefetchAll() {
#ifndef __EMSCRIPTEN__  // a page has no threads of its own here
  Prefetches& p = ThePrefetches();
  if (!p.fonts.empty()) return;
  p.framesEnded = 0;
  constexpr std::string_view FOLDER = "Font";
  for (const std::string& name : Resources::ListFolder(FOLDER, kKind)) {
    std::optional<std::filesystem::path> file = Resources::Find(std::string(FOLDER) + "/" + name, kKind);
    if (!file) continue;
    try {
      p.fonts.push_back({*file, std::async(std::launch::async, [file = *file] {
                           std::string reason;
                           return Build(file, reason);
                         })});
    } catch (const std::system_error&) {
      return;  // no thread to be had: fonts are baked when first drawn, as without this
    }
  }
#endif
}

void Font::EndFrame() {
  Prefetches& p = ThePrefetches();
  if (p.fonts.empty() || ++p.framesEnded < PREFETCH_FRAMES) return;
  // Only those already baked: waiting here would hold the frame up.
  std::erase_if(p.fonts, [](Prefetched& f) {
    return f.font.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

std::shared_ptr<Font> Font::LoadFromFile(const std::filesystem::path& file) {
  auto& fonts = ThePrefetches().fonts;
  if (auto it = std::find_if(fonts.begin(), fonts.end(), [&](const Prefetched& f) { return f.file == file; });
      it != fonts.end()) {
    std::shared_ptr<Font> font = it->font.get();
    fonts.erase(it);
    if (font) return font;  // else built again here, to say why not
  }
  std::string reason;
  std::shared_ptr<Font> font = Build(file, reason);
  if (!font) Log::Error("Font: " + file.string() + " is not a usable font: " + reason);
  return font;
}

std::shared_ptr<Font> Font::Build(const std::filesystem::path& file, std::string& reason) {
  std::optional<std::string> bytes = Resources::ReadFile(file);
  std::vector<unsigned char> data = bytes ? std::vector<unsigned char>(bytes->begin(), bytes->end())
                                          : std::vector<unsigned char>();
  // The glyph reader trusts the file completely; it only sees one that passed the check.
  reason = bytes ? detail::CheckTrueType(data.data(), data.size()) : "it cannot be read";
  stbtt_fontinfo info;
  if (reason.empty() && !stbtt_InitFont(&info, data.data(), 0)) reason = "the glyph reader refused it";
  if (reason.empty()) reason = CheckOutlines(info);
  if (!reason.empty()) return nullptr;
  auto font = std::make_shared<Font>();
  std::vector<unsigned char> coverage(ATLAS_SIZE * ATLAS_SIZE);
  int usedRows = 0;
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, coverage.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 2, nullptr);
  for (const Range& r : RANGES) {
    std::vector<stbtt_packedchar> chars(r.count);
    stbtt_PackFontRange(&pack, data.data(), 0, BAKE_SIZE, static_cast<int>(r.first), r.count, chars.data());
    for (int i = 0; i < r.count; ++i) {
      const auto& pc = chars[i];
      if (pc.x1 == pc.x0 && pc.xadvance == 0) continue;  // not in the font
      Glyph g;
      g.x0 = pc.xoff;
      g.x1 = pc.xoff2;
      g.y0 = -pc.yoff2;  // stb measures y down from the baseline
      g.y1 = -pc.yoff;
      g.u0 = pc.x0 / static_cast<float>(ATLAS_SIZE);
      g.v0 = pc.y0;  // in pixels until the atlas's height is known
      g.u1 = pc.x1 / static_cast<float>(ATLAS_SIZE);
      g.v1 = pc.y1;
      usedRows = std::max(usedRows, static_cast<int>(pc.y1));
      g.advance = pc.xadvance;
      font->glyphs_[r.first + i] = g;
    }
  }
  stbtt_PackEnd(&pack);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, BAKE_SIZE);
  font->ascent_ = ascent * scale;
  font->lineHeight_ = (ascent - descent + gap) * scale;
  // White glyphs whose alpha is the coverage, so vertex colours tint them.
  // The glyphs fill the square from the top; the atlas keeps only the rows
  // they use, a whole number of ATLAS_ROW_STEP so that the smaller levels the
  // texts are drawn from stay as they were in the square.
  const int height = std::clamp((usedRows + ATLAS_ROW_STEP - 1) / ATLAS_ROW_STEP * ATLAS_ROW_STEP, ATLAS_ROW_STEP,
                                ATLAS_SIZE);
  for (auto& [_, g] : font->glyphs_) {
    g.v0 /= static_cast<float>(height);
    g.v1 /= static_cast<float>(height);
  }
  font->atlas_ = Image::Make(ATLAS_SIZE, height, 0xFFFFFF00);
  for (size_t i = 0; i < font->atlas_.rgba.size() / 4; ++i) font->atlas_.rgba[i * 4 + 3] = coverage[i];
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  static bool tried = false;
  if (font || tried) return font;
  tried = true;
  font = Resources::Load<Font>(DEFAULT_FONT);
  if (!font && std::filesystem::exists(SYSTEM_FONT)) {
    font = LoadFromFile(SYSTEM_FONT);
    if (font) Log::Warning(std::string("render: the game's font Font/DejaVuSans is missing; texts use ") + SYSTEM_FONT);
  }
  if (!font) Log::Error("render: no font for texts (Font/DejaVuSans)");
  return font;
}

std::shared_ptr<Font> Font::Find(std::string_view path) {
  if (path.empty()) return Default();
  auto font = Resources::Load<Font>(path);
  if (font) return font;
  // Said once per font: texts ask for theirs every frame.
  static std::set<std::string, std::less<>> missing;
  if (missing.insert(std::string(path)).second)
    Log::Warning("render: the font " + std::string(path) + " is missing; its texts use the default font");
  return Default();
}

// Null only when '?' was not baked either. LineWidth and Layout both skip such characters, so
// measured and drawn widths agree. The pointer is into glyphs_ and must not outlive the font.
const Font::Glyph* Font::Find(char32_t codepoint) const {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  if (auto it = glyphs_.find(REPLACEMENT); it != glyphs_.end()) return &it->second;
  return nullptr;
}

float Font::LineWidth(std::u32string_view line, float size) const {
  // Sums the same advances that move Layout's pen, without kerning, so a right-aligned line's last
  // advance ends at the rect's edge.
  float width = 0;
  for (char32_t c : line)
    if (const Glyph* g = Find(c)) width += g->advance;
  return width * size / BAKE_SIZE;
}

Vec2 Font::Measure(std::string_view utf8, float size) const {
  // A maxWidth of 0 turns wrapping off. Empty text still makes one empty line, so it measures one
  // line high.
  const std::vector<std::u32string> lines = BreakLines(DecodeUtf8(utf8), size, 0);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, LineWidth(line, size));
  return {width, LineHeight(size) * static_cast<float>(lines.size())};
}

std::vector<std::u32string> Font::BreakLines(const std::u32string& text, float size, float maxWidth) const {
  std::vector<std::u32string> lines;
  size_t start = 0;
  // Runs once more than there are newlines: "a\n" gives "a" and an empty line.
  while (true) {
    size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    WrapParagraph(paragraph, size, maxWidth, lines);
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Greedy: words go on the line until the next one would pass maxWidth; a
// word longer than the line stands alone on its line.
void Font::WrapParagraph(const std::u32string& paragraph, float size, float maxWidth,
                         std::vector<std::u32string>& lines) const {
  if (maxWidth <= 0) {
    lines.push_back(paragraph);
    return;
  }
  std::u32string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    // Leading spaces are passed over first, so a word carries them with it: "ab  cd" splits into
    // "ab" and "  cd", and runs of spaces keep their width within a line. When only spaces remain,
    // both searches give npos and the rest is one piece.
    size_t end = paragraph.find(U' ', paragraph.find_first_not_of(U' ', i));
    if (end == std::u32string::npos) end = paragraph.size();
    std::u32string word = paragraph.substr(i, end - i);
    if (!line.empty() && LineWidth(line + word, size) > maxWidth) {
      lines.push_back(line);
      line.clear();
      // Spaces at a break are dropped so the new line starts with its word. For a piece of spaces
      // alone, min turns npos into the full length and nothing is left.
      word.erase(0, std::min(word.find_first_not_of(U' '), word.size()));
    }
    line += word;
    i = end;
  }
  // Pushed even when empty, so a blank paragraph still takes up a line.
  lines.push_back(line);
}

std::vector<Font::Quad> Font::Layout(std::string_view utf8, float size, const ui::UiRect& rect, ui::TextAnchor anchor,
                                     bool wrap) const {
  std::vector<Quad> quads;
  if (size <= 0) return quads;
  const std::u32string text = DecodeUtf8(utf8);
  const std::vector<std::u32string> lines = BreakLines(text, size, wrap ? rect.width : 0);
  // The arithmetic needs the anchors numbered row by row, three to a row: 5 gives column 2 and row
  // 1, right and middle.
  const int a = static_cast<int>(anchor);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  const float k = size / BAKE_SIZE;
  const float lineHeight = lineHeight_ * k;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The top of the block of lines.
  float top = row == 0 ? rect.YMax() : row == 1 ? rect.y + rect.height * 0.5f + blockHeight * 0.5f
                                                 : rect.y + blockHeight;
  // y grows upwards, so the first baseline is one ascent below the top and later ones go down from
  // there. In a rect from 0 to 100, two lines of 20 in the middle row have their top at 50 + 20 =
  // 70.
  float baseline = top - ascent_ * k;
  for (const std::u32string& line : lines) {
    const float width = LineWidth(line, size);
    // A line wider than the rect overhangs it: centred, 120 in a width of 100 starts 10 left of
    // rect.x.
    float pen = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.XMax() - width;
    for (char32_t c : line) {
      const Glyph* g = Find(c);
      if (!g) continue;
      // A glyph whose box has no width, such as a space, adds no quad but still moves the pen.
      if (g->x1 > g->x0)
        quads.push_back({{pen + g->x0 * k, baseline + g->y0 * k},
                         {pen + g->x1 * k, baseline + g->y1 * k},
                         {g->u0, g->v0},
                         {g->u1, g->v1}});
      pen += g->advance * k;
    }
    baseline -= lineHeight;
  }
  return quads;
}

}  // namespace engine
