// Internal to the render module: checks a TrueType file before the glyph
// baker reads it. The baker trusts every offset and count in the file, so a
// cut-off or random file would make it read outside the data or recurse for
// ever; this walks the same tables with bounds checks first.
#pragma once
#include <cstddef>
#include <string>

namespace engine::detail {

// "" when every table, character map entry and glyph the baker may read lies
// within the data; otherwise why not ("the table directory is cut off").
std::string CheckTrueType(const unsigned char* data, size_t size);

}  // namespace engine::detail
