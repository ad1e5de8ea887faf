#include "engine/render/TrueTypeCheck.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::detail {
namespace {

// Real fonts nest composite glyphs two or three deep; the baker recurses
// once per level and redraws a shared part each time it is used.
constexpr int MAX_COMPONENT_DEPTH = 8;
constexpr uint64_t MAX_COMPONENT_PARTS = 4096;  // parts drawn for one glyph, nested ones included
// The tallest real glyphs (brackets, integrals) span about two lines; a box
// far larger could not have a place in the atlas.
constexpr int32_t MAX_GLYPH_LINES = 4;
// Work on character-map segments that all point at the same glyph array is
// bounded too: a real map covers at most every 16-bit code once or twice.
constexpr uint64_t MAX_MAPPED_CODES = 1u << 18;

struct Table {
  const char* tag;
  size_t offset = 0, length = 0;
  bool found = false;
};

// What was wrong, or "" while nothing is.
using Reason = std::string;

class Checker {
 public:
  Checker(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  Reason Run() {
    Reason reason = ReadDirectory();
    if (reason.empty()) reason = ReadHeaders();
    if (reason.empty()) reason = CheckMetrics();
    if (reason.empty()) reason = ReadLocations();
    if (reason.empty()) reason = CheckCharacterMap();
    if (reason.empty()) reason = CheckGlyphs();
    return reason;
  }

 private:
  enum { CMAP, GLYF, HEAD, HHEA, HMTX, LOCA, MAXP, TABLE_COUNT };

  bool Has(size_t at, size_t n) const { return at <= size_ && n <= size_ - at; }
  uint32_t U8(size_t at) const { return data_[at]; }
  uint32_t U16(size_t at) const { return uint32_t(data_[at]) << 8 | data_[at + 1]; }
  int32_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }

  Reason ReadDirectory() {
    if (!Has(0, 12)) return "shorter than a font header";
    const uint32_t version = U32(0);
    if (version == 0x4F54544F) return "its outlines are CFF, not TrueType";  // "OTTO"
    if (version == 0x74746366) return "a font collection, not one font";     // "ttcf"
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType file";
    const uint32_t count = U16(4);
    if (!Has(12, size_t(count) * 16)) return "the table directory is cut off";
    // Every table, used or not: one past the end means the file was cut off.
    for (uint32_t i = 0; i < count; ++i) {
      const size_t entry = 12 + size_t(i) * 16;
      const std::string_view tag(reinterpret_cast<const char*>(data_ + entry), 4);
      if (!Has(U32(entry + 8), U32(entry + 12))) return "the '" + std::string(tag) + "' table lies outside the file";
      for (Table& table : tables_)
        if (!table.found && tag == table.tag) table = {table.tag, U32(entry + 8), U32(entry + 12), true};
    }
    for (const Table& table : tables_)
      if (!table.found) return std::string("no '") + table.tag + "' table";
    return {};
  }

  Reason ReadHeaders() {
    const Table &head = tables_[HEAD], &hhea = tables_[HHEA], &maxp = tables_[MAXP];
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "a header table is cut off";
    const uint32_t unitsPerEm = U16(head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "units per em out of range";
    locFormat_ = U16(head.offset + 50);
    if (locFormat_ > 1) return "unknown glyph location format";
    lineHeight_ = S16(hhea.offset + 4) - S16(hhea.offset + 6);
    if (lineHeight_ <= 0) return "no line height (ascent not above descent)";
    longMetrics_ = U16(hhea.offset + 34);
    glyphs_ = U16(maxp.offset + 4);
    if (glyphs_ == 0) return "no glyphs";
    return {};
  }

  // Every glyph's advance and side bearing, read as the baker reads them.
  Reason CheckMetrics() {
    if (longMetrics_ == 0) return "no horizontal metrics";
    const uint64_t needed = longMetrics_ >= glyphs_ ? uint64_t(glyphs_) * 4
                                                    : uint64_t(longMetrics_) * 4 + uint64_t(glyphs_ - longMetrics_) * 2;
    if (tables_[HMTX].length < needed) return "the horizontal metrics are cut off";
    return {};
  }

  Reason ReadLocations() {
    const Table &loca = tables_[LOCA], &glyf = tables_[GLYF];
    const size_t entry = locFormat_ == 0 ? 2 : 4;
    if (loca.length / entry < size_t(glyphs_) + 1) return "the glyph locations are cut off";
    offsets_.resize(size_t(glyphs_) + 1);
    for (size_t i = 0; i <= glyphs_; ++i) {
      const size_t at = loca.offset + i * entry;
      offsets_[i] = locFormat_ == 0 ? uint64_t(U16(at)) * 2 : U32(at);
      if (offsets_[i] > glyf.length || (i > 0 && offsets_[i] < offsets_[i - 1]))
        return "a glyph location lies outside the glyph table";
    }
    return {};
  }

  // The baker takes the last Unicode map it finds and trusts its entries.
  Reason CheckCharacterMap() {
    const Table& cmap = tables_[CMAP];
    if (cmap.length < 4) return "the character map is cut off";
    const uint32_t count = U16(cmap.offset + 2);
    if (cmap.length < 4 + size_t(count) * 8) return "the character map is cut off";
    size_t chosen = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t record = cmap.offset + 4 + size_t(i) * 8;
      const uint32_t platform = U16(record), encoding = U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = record;
    }
    if (!chosen) return "no Unicode character map";
    const uint64_t start = U32(chosen + 4);
    if (start + 4 > cmap.length) return "the character map lies outside its table";
    return CheckMapSubtable(cmap.offset + start, cmap.offset + cmap.length);
  }

  Reason CheckMapSubtable(size_t at, size_t tableEnd) {
    const uint32_t format = U16(at);
    if (format == 0) return CheckByteMap(at, tableEnd);
    if (format == 4) return CheckSegmentMap(at, tableEnd);
    if (format == 6) return CheckTrimmedMap(at, tableEnd);
    if (format == 12 || format == 13) return CheckGroupMap(at, tableEnd, format);
    return "unsupported character map format " + std::to_string(format);
  }

  bool Within(size_t at, uint64_t n, size_t end) const { return at <= end && n <= end - at; }
  Reason BadGlyph() const { return "the character map names a glyph the font does not have"; }

  Reason CheckByteMap(size_t at, size_t end) {
    if (!Within(at, 6, end)) return "the character map is cut off";
    const uint32_t bytes = U16(at + 2);
    if (bytes < 6 || !Within(at, bytes, end)) return "the character map is cut off";
    for (size_t i = 6; i < bytes; ++i)
      if (U8(at + i) >= glyphs_) return BadGlyph();
    return {};
  }

  Reason CheckTrimmedMap(size_t at, size_t end) {
    if (!Within(at, 10, end)) return "the character map is cut off";
    const uint32_t count = U16(at + 8);
    if (!Within(at, 10 + uint64_t(count) * 2, end)) return "the character map is cut off";
    for (size_t i = 0; i < count; ++i)
      if (U16(at + 10 + i * 2) >= glyphs_) return BadGlyph();
    return {};
  }

  // The lookup binary-searches with the file's own search constants, so they
  // must be the ones the segment count implies, or it reads outside the arrays.
  Reason CheckSegmentMap(size_t at, size_t end) {
    if (!Within(at, 14, end)) return "the character map is cut off";
    const uint32_t segments = U16(at + 6) / 2;
    if (segments == 0 || !Within(at, 16 + uint64_t(segments) * 8, end)) return "the character map is cut off";
    uint32_t power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    if (U16(at + 8) / 2 != power || U16(at + 10) != log || U16(at + 12) / 2 != segments - power)
      return "the character map's search constants do not match its segments";
    const size_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                 rangeOffsets = deltas + segments * 2;
    uint64_t mapped = 0;
    for (size_t i = 0; i < segments; ++i) {
      const uint32_t first = U16(starts + i * 2), last = U16(ends + i * 2);
      if (first > last) continue;  // never matches
      const uint32_t count = last - first + 1;
      const uint32_t rangeOffset = U16(rangeOffsets + i * 2);
      if (rangeOffset == 0) {
        const uint32_t low = (first + U16(deltas + i * 2)) & 0xFFFF;
        if (low + count - 1 > 0xFFFF || low + count - 1 >= glyphs_) return BadGlyph();
        continue;
      }
      const size_t array = rangeOffsets + i * 2 + rangeOffset;
      if (!Within(array, uint64_t(count) * 2, end)) return "a character map segment lies outside its table";
      if ((mapped += count) > MAX_MAPPED_CODES) return "the character map is too large";
      for (size_t k = 0; k < count; ++k)
        if (U16(array + k * 2) >= glyphs_) return BadGlyph();
    }
    return {};
  }

  Reason CheckGroupMap(size_t at, size_t end, uint32_t format) {
    if (!Within(at, 16, end)) return "the character map is cut off";
    const uint32_t groups = U32(at + 12);
    if (!Within(at, 16 + uint64_t(groups) * 12, end)) return "the character map is cut off";
    for (size_t i = 0; i < groups; ++i) {
      const size_t group = at + 16 + i * 12;
      const uint64_t first = U32(group), last = U32(group + 4), glyph = U32(group + 8);
      if (first > last) continue;
      const uint64_t highest = format == 12 ? glyph + (last - first) : glyph;
      if (highest >= glyphs_) return BadGlyph();
    }
    return {};
  }

  Reason CheckGlyphs() {
    parts_.assign(glyphs_, UNSEEN);
    for (uint32_t g = 0; g < glyphs_; ++g) {
      Reason reason = CheckGlyph(g, 0);
      if (!reason.empty()) return "glyph " + std::to_string(g) + ": " + reason;
    }
    return {};
  }

  // Counts the parts the baker draws for glyph g (memoised), checking its data
  // and, for a composite, each part's; depth bounds the recursion.
  Reason CheckGlyph(uint32_t g, int depth) {
    if (parts_[g] == IN_PROGRESS) return "a composite glyph contains itself";
    if (parts_[g] != UNSEEN) return {};
    if (depth > MAX_COMPONENT_DEPTH) return "composite glyphs nested too deep";
    const size_t start = tables_[GLYF].offset + offsets_[g], end = tables_[GLYF].offset + offsets_[g + 1];
    if (start == end) {
      parts_[g] = 1;  // empty, like a space
      return {};
    }
    if (end - start < 10) return "its header is cut off";
    // The baker sizes each glyph's place in the atlas from this box.
    const int32_t width = S16(start + 6) - S16(start + 2), height = S16(start + 8) - S16(start + 4);
    if (width < 0 || height < 0 || width > MAX_GLYPH_LINES * lineHeight_ || height > MAX_GLYPH_LINES * lineHeight_)
      return "its box is inside out or larger than " + std::to_string(MAX_GLYPH_LINES) + " lines";
    const int32_t contours = S16(start);
    if (contours >= 0) {
      parts_[g] = 1;
      return CheckSimpleGlyph(start, end, contours);
    }
    parts_[g] = IN_PROGRESS;
    uint64_t parts = 0;
    Reason reason = CheckCompositeGlyph(start + 10, end, depth, parts);
    parts_[g] = parts;
    return reason;
  }

  Reason CheckSimpleGlyph(size_t start, size_t end, int32_t contours) {
    if (contours == 0) return {};
    const size_t endPoints = start + 10;
    if (!Within(endPoints, size_t(contours) * 2 + 2, end)) return "its contours are cut off";
    for (int32_t c = 1; c < contours; ++c)
      if (U16(endPoints + c * 2) <= U16(endPoints + (c - 1) * 2)) return "its contours are out of order";
    const uint32_t points = U16(endPoints + (contours - 1) * 2) + 1;
    size_t at = endPoints + size_t(contours) * 2;
    at += 2 + U16(at);  // the hinting instructions, which the baker skips
    if (at > end) return "its instructions are cut off";
    // One flag a point (or one with a repeat count); the flags say how many
    // bytes each point's x and y take.
    std::vector<uint8_t> flags;
    flags.reserve(points);
    while (flags.size() < points) {
      if (at >= end) return "its flags are cut off";
      const uint8_t flag = data_[at++];
      uint32_t repeat = 1;
      if (flag & 8) {
        if (at >= end) return "its flags are cut off";
        repeat += data_[at++];
      }
      for (uint32_t r = 0; r < repeat && flags.size() < points; ++r) flags.push_back(flag);
    }
    uint64_t coordinates = 0;
    for (uint8_t flag : flags) {
      coordinates += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
      coordinates += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
    }
    if (coordinates > end - at) return "its points are cut off";
    return {};
  }

  Reason CheckCompositeGlyph(size_t at, size_t end, int depth, uint64_t& parts) {
    for (bool more = true; more;) {
      if (!Within(at, 4, end)) return "its parts are cut off";
      const uint32_t flags = U16(at);
      const int32_t part = S16(at + 2);
      at += 4;
      if (!(flags & 2)) return "a part placed by matching points, which is not supported";
      at += (flags & 1) ? 4 : 2;
      at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
      if (at > end) return "its parts are cut off";
      if (part < 0 || uint32_t(part) >= glyphs_) return "a part names a glyph the font does not have";
      Reason reason = CheckGlyph(uint32_t(part), depth + 1);
      if (!reason.empty()) return reason;
      parts += 1 + parts_[part];
      if (parts > MAX_COMPONENT_PARTS) return "too many parts";
      more = flags & 32;
    }
    return {};
  }

  static constexpr uint64_t UNSEEN = ~uint64_t(0), IN_PROGRESS = ~uint64_t(0) - 1;

  const unsigned char* data_;
  size_t size_;
  Table tables_[TABLE_COUNT] = {{"cmap"}, {"glyf"}, {"head"}, {"hhea"}, {"hmtx"}, {"loca"}, {"maxp"}};
  uint32_t locFormat_ = 0, longMetrics_ = 0, glyphs_ = 0;
  int32_t lineHeight_ = 0;  // ascent - descent, in font units
  std::vector<uint64_t> offsets_;  // glyph g's data is [offsets_[g], offsets_[g + 1]) in 'glyf'
  std::vector<uint64_t> parts_;    // per glyph: parts drawn, UNSEEN or IN_PROGRESS
};

}  // namespace

std::string CheckTrueType(const unsigned char* data, size_t size) { return Checker(data, size).Run(); }

}  // namespace engine::detail
