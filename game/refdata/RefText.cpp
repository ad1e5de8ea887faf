/*
 * Trims, splits and compares text and turns it into numbers and flags, with the same result in
 * every locale. Trim and Split return views into the caller's characters, so the pieces are valid
 * only while that text lives. The number parsers trim, take one sign, hand the rest to
 * std::from_chars and accept the result only when every character was used. Text that fails gives
 * an empty optional, which keeps it apart from a real 0 or false.
 */
#include "game/refdata/RefText.h"

#include <charconv>

namespace game::reftext {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Empty text gives one empty piece, and a trailing separator gives an empty last piece: for "a;"
// start becomes 2, the text's size, where substr is still valid.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

namespace {

// Splits off one leading sign; false when what follows is empty or another sign.
bool TakeSign(std::string_view& text, bool& negative) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  return !text.empty() && text.front() != '+' && text.front() != '-';
}

// The minus is put back before parsing because "-2147483648" fits int32_t while 2147483648 alone
// does not. A plus stays off, since std::from_chars rejects it.
template <class I>
std::optional<I> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return std::nullopt;
  // Parse the magnitude one digit wider so that the minimum value fits.
  std::string digits = negative ? "-" + std::string(text) : std::string(text);
  I value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Out-of-range values set ec; "12abc" parses as 12 but stops at the 'a', so the end check
  // refuses it.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return std::nullopt;
  // Keeps out "inf" and "nan", which std::from_chars would accept.
  if (!(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace game::reftext
