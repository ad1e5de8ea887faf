/*
 * Cuts a class name out of a compiler's function signature, and looks up enumeration names by
 * number.
 */
#include "game/frame/TypeName.h"

namespace game::type_name_detail {

// The name ends at the first ";" or "]" after the mark; without a mark the whole signature comes
// back.
std::string_view Unqualified(std::string_view signature) {
  constexpr std::string_view MARK = "T = ";
  size_t start = signature.find(MARK);
  if (start == std::string_view::npos) return signature;
  start += MARK.size();
  size_t end = signature.find_first_of(";]", start);
  std::string_view name = signature.substr(start, end - start);
  // Drop template arguments' namespaces too: the last "::" outside angle brackets wins.
  int depth = 0;
  // A "::" inside angle brackets does not move the cut: "game::Box<game::Item>" becomes
  // "Box<game::Item>".
  size_t cut = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace game::type_name_detail

namespace game {

std::string NameOrNumber(std::span<const std::string_view> names, int32_t value) {
  // The sign is tested before the cast, since a negative value would turn into a huge index.
  if (value >= 0 && static_cast<size_t>(value) < names.size() && !names[value].empty())
    return std::string(names[value]);
  return std::to_string(value);
}

}  // namespace game
