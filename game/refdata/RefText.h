// Text rules shared by the table parser and the record readers: white-space
// trimming and locale-free number parsing ("." is the decimal point).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::reftext {

bool IsWhite(char c);                            // space, tab, CR, LF, VT, FF
std::string_view Trim(std::string_view text);    // both ends
// The pieces between separators, empty ones included: "a;;b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char sep);
// Decimal integers with optional surrounding white space and one leading sign.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Decimal floating point ("1.5", "-.25", "3e2"); no infinities or NaN.
std::optional<float> ParseFloat(std::string_view text);
// Equal texts when ASCII letter case is ignored ("Gold" and "gOLD").
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// "true" / "false" in any letter case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace game::reftext
