#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TrueTypeCheck.h"
#include "tests/support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::Font;
using engine::LogCapture;
using engine::LogLevel;
using Bytes = std::string;

const fs::path ASSET_FONT = fs::path(ENGINE_DEFAULT_ASSETS) / "Font/DejaVuSans.ttf";

Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string Check(const Bytes& bytes) {
  return engine::detail::CheckTrueType(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Big-endian fields, as TrueType writes them.
void Put16(Bytes& b, uint32_t v) {
  b += static_cast<char>(v >> 8);
  b += static_cast<char>(v);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}

// The smallest font the baker takes: glyph 0 empty, glyph 1 a triangle (or
// a composite of one part), and a character map sending 'A' to one glyph.
struct TinyFont {
  bool composite = false;
  uint32_t partGlyph = 1;     // the composite's one part
  uint32_t mappedGlyph = 1;   // what 'A' maps to
  uint32_t searchRange = 4;   // as the file states it: twice the largest power of two <= 2 segments
  uint32_t numberOfHMetrics = 2;
  uint32_t boxTop = 700;      // the glyph's stated box; its points reach 700

  Bytes Build() const {
    Bytes glyph1;
    if (composite) {
      Put16(glyph1, 0xFFFF);  // -1 contours
      for (int i = 0; i < 4; ++i) Put16(glyph1, 0);
      Put16(glyph1, 0x0003);  // word arguments that are x and y offsets
      Put16(glyph1, partGlyph);
      Put32(glyph1, 0);
    } else {
      Put16(glyph1, 1);
      for (uint32_t v : {0u, 0u, 500u, boxTop}) Put16(glyph1, v);
      Put16(glyph1, 2);  // the one contour ends at point 2
      Put16(glyph1, 0);  // no instructions
      glyph1 += std::string(3, '\x01');  // on-curve points with 16-bit coordinates
      for (uint32_t v : {0u, 500u, 0xFE0Cu}) Put16(glyph1, v);  // x: 0, +500, -500
      for (uint32_t v : {0u, 0u, 700u}) Put16(glyph1, v);
      glyph1 += '\0';
    }
    Bytes head(54, '\0');
    head[0] = 0, head[1] = 1;
    head[18] = 0x03, head[19] = static_cast<char>(0xE8);  // 1000 units per em
    Bytes hhea(36, '\0');
    hhea[0] = 0, hhea[1] = 1;
    hhea[4] = 0x03, hhea[5] = 0x20;                        // ascent 800
    hhea[6] = static_cast<char>(0xFF), hhea[7] = 0x38;     // descent -200
    hhea[34] = static_cast<char>(numberOfHMetrics >> 8), hhea[35] = static_cast<char>(numberOfHMetrics);
    Bytes maxp;
    Put32(maxp, 0x00005000);
    Put16(maxp, 2);
    Bytes hmtx;
    for (int g = 0; g < 2; ++g) Put16(hmtx, 600), Put16(hmtx, 0);
    Bytes loca;
    for (size_t offset : {size_t(0), size_t(0), glyph1.size()}) Put16(loca, static_cast<uint32_t>(offset / 2));
    Bytes cmap;
    Put16(cmap, 0), Put16(cmap, 1);
    Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
    Put16(cmap, 4), Put16(cmap, 32), Put16(cmap, 0);
    Put16(cmap, 4), Put16(cmap, searchRange), Put16(cmap, 1), Put16(cmap, 0);
    Put16(cmap, 'A'), Put16(cmap, 0xFFFF), Put16(cmap, 0);
    Put16(cmap, 'A'), Put16(cmap, 0xFFFF);
    Put16(cmap, (mappedGlyph - 'A') & 0xFFFF), Put16(cmap, 1);
    Put16(cmap, 0), Put16(cmap, 0);
    return Assemble({{"cmap", cmap}, {"glyf", glyph1}, {"head", head}, {"hhea", hhea},
                     {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}});
  }

  static Bytes Assemble(const std::vector<std::pair<std::string, Bytes>>& tables) {
    Bytes out;
    Put32(out, 0x00010000);
    Put16(out, static_cast<uint32_t>(tables.size()));
    Put16(out, 0), Put16(out, 0), Put16(out, 0);
    uint32_t offset = 12 + 16 * static_cast<uint32_t>(tables.size());
    for (const auto& [tag, body] : tables) {
      out += tag;
      Put32(out, 0);
      Put32(out, offset);
      Put32(out, static_cast<uint32_t>(body.size()));
      offset += static_cast<uint32_t>(body.size());
    }
    for (const auto& table : tables) out += table.second;
    return out;
  }
};

class FontFile : public ::testing::Test {
 protected:
  // Writes bytes as a font file and loads it; a refused one must say why in the one fixed line.
  std::shared_ptr<Font> Load(const Bytes& bytes, const std::string& name = "Font/Probe.ttf") {
    const fs::path file = assets.Write(name, bytes);
    LogCapture log;
    std::shared_ptr<Font> font = Font::LoadFromFile(file);
    lastLine.clear();
    if (!font) {
      const std::string prefix = "Font: " + file.string() + " is not a usable font: ";
      EXPECT_EQ(log.Lines().size(), 1u);
      if (!log.Lines().empty()) lastLine = log.Lines()[0].text;
      EXPECT_TRUE(lastLine.starts_with(prefix) && lastLine.size() > prefix.size()) << lastLine;
      lastLine.erase(0, std::min(prefix.size(), lastLine.size()));
    }
    return font;
  }
  ::test::TempAssets assets;
  std::string lastLine;  // the reason the last refused font was given
};

TEST_F(FontFile, TheFontsTheGameShipsPassTheCheckAndBake) {
  for (const char* name : {"Font/DejaVuSans.ttf", "Font/DejaVuSans-Bold.ttf"}) {
    const Bytes bytes = ReadAll(fs::path(ENGINE_DEFAULT_ASSETS) / name);
    EXPECT_EQ(Check(bytes), "") << name;
    auto font = Load(bytes);
    ASSERT_TRUE(font) << name;
    EXPECT_NE(font->Find(U'A'), nullptr);
  }
}

// The atlas ends soon after its last glyph, and each glyph's rectangle, in
// the atlas's own height, holds the glyph's ink.
TEST_F(FontFile, TheAtlasKeepsEveryGlyphAndLittleBelowTheLast) {
  for (const char* name : {"Font/DejaVuSans.ttf", "Font/DejaVuSans-Bold.ttf"}) {
    auto font = Load(ReadAll(fs::path(ENGINE_DEFAULT_ASSETS) / name));
    ASSERT_TRUE(font) << name;
    const engine::Image& atlas = font->Atlas();
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
      int most = 0;
      for (int y = std::max(0, y0); y < std::min(atlas.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(atlas.width, x1); ++x) most = std::max<int>(most, atlas.Pixel(x, y)[3]);
      return most;
    };
    for (char32_t c : std::u32string(U"AgW\u00E9\u2014\u2605")) {
      const Font::Glyph* g = font->Find(c);
      ASSERT_NE(g, nullptr) << name;
      EXPECT_LE(g->v1, 1.0f) << name << " glyph " << static_cast<uint32_t>(c);
      EXPECT_GT(inkIn(static_cast<int>(g->u0 * atlas.width), static_cast<int>(g->v0 * atlas.height),
                      static_cast<int>(g->u1 * atlas.width + 1), static_cast<int>(g->v1 * atlas.height + 1)),
                200)
          << name << " glyph " << static_cast<uint32_t>(c);
    }
    EXPECT_LT(atlas.height, atlas.width) << name << ": the glyphs fill well under the square";
    EXPECT_GT(inkIn(0, atlas.height - 64, atlas.width, atlas.height), 0) << name << ": ink near the bottom";
  }
}

TEST_F(FontFile, CraftedFontsAreRefusedForWhatTheGlyphReaderCouldNotSurvive) {
  struct Case {
    const char* name;
    TinyFont font;
    const char* reason;  // "" when it loads
  };
  auto with = [](auto change) {
    TinyFont f;
    change(f);
    return f;
  };
  const Case cases[] = {
      {"the tiny font itself", TinyFont{}, ""},
      {"a composite of glyph 0", with([](TinyFont& f) { f.composite = true, f.partGlyph = 0; }), ""},
      {"a composite that contains itself", with([](TinyFont& f) { f.composite = true; }),
       "glyph 1: a composite glyph contains itself"},
      {"a composite of a glyph that is not there", with([](TinyFont& f) { f.composite = true, f.partGlyph = 0x8000; }),
       "glyph 1: a part names a glyph the font does not have"},
      {"a character mapped past the last glyph", with([](TinyFont& f) { f.mappedGlyph = 7; }),
       "the character map names a glyph the font does not have"},
      {"search constants that lead the lookup astray", with([](TinyFont& f) { f.searchRange = 0x4000; }),
       "the character map's search constants do not match its segments"},
      {"no metrics", with([](TinyFont& f) { f.numberOfHMetrics = 0; }), "no horizontal metrics"},
      {"a glyph box that is inside out", with([](TinyFont& f) { f.boxTop = 0xFFFF; }),
       "glyph 1: its box is inside out or larger than 4 lines"},
      {"points outside the glyph's box", with([](TinyFont& f) { f.boxTop = 100; }),
       "glyph 1 has points outside its box"},
  };
  for (const Case& c : cases) {
    auto font = Load(c.font.Build());
    EXPECT_EQ(font != nullptr, *c.reason == 0) << c.name;
    EXPECT_EQ(lastLine, c.reason) << c.name;
    if (font && !c.font.composite) {
      EXPECT_GT(font->Find(U'A')->x1, font->Find(U'A')->x0) << c.name;
    }
  }
}

// A cut-off copy at the places a reader is most likely to trip: in the
// directory, in each table's first bytes and near the end.
TEST_F(FontFile, ACutOffFontIsRefusedWithItsReasonAtEveryCut) {
  const Bytes bytes = ReadAll(ASSET_FONT);
  std::vector<size_t> cuts = {0, 4, 11, 12, 100, 1000, bytes.size() / 2, bytes.size() - 1};
  const uint32_t tables = (uint8_t(bytes[4]) << 8) | uint8_t(bytes[5]);
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t entry = 12 + i * 16;
    const size_t offset = (uint32_t(uint8_t(bytes[entry + 8])) << 24) | (uint8_t(bytes[entry + 9]) << 16) |
                          (uint8_t(bytes[entry + 10]) << 8) | uint8_t(bytes[entry + 11]);
    for (size_t extra : {0, 1, 7, 40}) cuts.push_back(offset + extra);
  }
  for (size_t cut : cuts) {
    if (cut >= bytes.size()) continue;
    EXPECT_FALSE(Load(bytes.substr(0, cut))) << "cut at " << cut;
  }
}

// Random damage to the tables the reader walks: each copy either passes the
// check and bakes (under the sanitizers, so a stray read fails the test) or
// is refused with its line.
TEST_F(FontFile, ADamagedFontEitherBakesCleanlyOrIsRefused) {
  const Bytes bytes = ReadAll(ASSET_FONT);
  std::mt19937 random(20261224);
  std::uniform_int_distribution<size_t> header(0, 4096), anywhere(0, bytes.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  int refused = 0;
  for (int copy = 0; copy < 100; ++copy) {
    Bytes damaged = bytes;
    for (int k = 0; k < 6; ++k) damaged[copy % 2 ? header(random) : anywhere(random)] = static_cast<char>(value(random));
    if (!Load(damaged)) ++refused;
  }
  EXPECT_GT(refused, 0) << "the damage should have hit something the check guards";
}

TEST_F(FontFile, RandomBytesAndOtherFilesAreNoFont) {
  std::mt19937 random(7);
  Bytes noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Bytes collection = "ttcf" + Bytes(40, '\0');
  EXPECT_FALSE(Load(noise));
  EXPECT_EQ(lastLine, "not a TrueType file");
  EXPECT_FALSE(Load(collection));
  EXPECT_EQ(lastLine, "a font collection, not one font");
}

// The game's font broken on disk: texts fall back to the system's copy
// (or, without one, are left out), and the game goes on.
TEST_F(FontFile, ABrokenGameFontFallsBackToTheSystemFont) {
  const fs::path file = assets.Write("Font/DejaVuSans.ttf", ReadAll(ASSET_FONT).substr(0, 1000));
  LogCapture log;
  std::shared_ptr<Font> font = Font::Default();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Font: " + file.string() + " is not a usable font: " +
                                                Check(ReadAll(file))));
  EXPECT_EQ(font != nullptr, fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

}  // namespace
