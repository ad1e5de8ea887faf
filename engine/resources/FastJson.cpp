#include "engine/resources/FastJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::detail {
namespace {

using Json = nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Feeds nlohmann's own tree builder, so the tree is the one its parser makes.
// Containers are tracked on a stack of their own, not by recursion: a file
// nested absurdly deep is read (and refused later) like any other.
class Reader {
 public:
  Reader(std::string_view text, Json& out) : text_(text), tree_(out, false) {}

  bool Read() {
    std::vector<char> open;  // '{' or '[' of every container being read
    State state = VALUE;
    while (true) {
      SkipSpace();
      if (state == VALUE) {
        if (!Value(open, state)) return false;
      } else if (state == KEY) {
        if (!Key()) return false;
        state = VALUE;
      } else {  // AFTER_VALUE
        // Space was skipped just above, so text left after the outermost value, as in "1 2", fails
        // the reading.
        if (open.empty()) return at_ == text_.size();
        if (!Next(open, state)) return false;
      }
    }
  }

 private:
  enum State { VALUE, KEY, AFTER_VALUE };

  // Indented files are mostly runs of spaces: those go eight at a time.
  void SkipSpace() {
    constexpr std::uint64_t SPACES = 0x2020202020202020u;
    while (at_ < text_.size() && IsJsonSpace(text_[at_])) {
      ++at_;
      std::uint64_t word;
      while (at_ + 8 <= text_.size() && (std::memcpy(&word, text_.data() + at_, 8), word == SPACES)) at_ += 8;
    }
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  bool Value(std::vector<char>& open, State& state) {
    const char c = Peek();
    // Set before the switch because Open replaces it when a container has content to read.
    state = AFTER_VALUE;
    switch (c) {
      case '{':
      case '[': return Open(c, open, state);
      case '"': {
        std::string text;
        return Text(text) && tree_.string(text);
      }
      case 't': return Word("true") && tree_.boolean(true);
      case 'f': return Word("false") && tree_.boolean(false);
      case 'n': return Word("null") && tree_.null();
      default: return (c == '-' || IsDigit(c)) && Number();
    }
  }

  bool Open(char c, std::vector<char>& open, State& state) {
    ++at_;
    SkipSpace();
    const char close = c == '{' ? '}' : ']';
    // size_t(-1) is nlohmann's mark for a length not known in advance.
    if (!(c == '{' ? tree_.start_object(std::size_t(-1)) : tree_.start_array(std::size_t(-1)))) return false;
    // An empty container is closed here and never pushed. After a comma this check is not made
    // again, so "[1,]" goes back to Value, which rejects the ']'.
    if (Peek() == close) {
      ++at_;
      return c == '{' ? tree_.end_object() : tree_.end_array();
    }
    open.push_back(c);
    state = c == '{' ? KEY : VALUE;
    return true;
  }

  bool Key() {
    std::string name;
    if (Peek() != '"' || !Text(name) || !tree_.key(name)) return false;
    SkipSpace();
    if (Peek() != ':') return false;
    ++at_;
    return true;
  }

  bool Next(std::vector<char>& open, State& state) {
    const char c = Peek();
    // Read returns before calling this with an empty stack, so back() has an element.
    const bool object = open.back() == '{';
    ++at_;
    if (c == ',') {
      state = object ? KEY : VALUE;
      return true;
    }
    if (c != (object ? '}' : ']')) return false;
    open.pop_back();
    return object ? tree_.end_object() : tree_.end_array();
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Printable ASCII, with the one-letter escapes; unicode escapes and other bytes
  // are left to nlohmann's parser (it decodes them and checks UTF-8).
  bool Text(std::string& out) {
    const size_t start = at_ + 1;
    const size_t end = text_.find('"', start);
    if (end == std::string_view::npos) return false;
    // Eight bytes at a time: a word's high bits flag its bytes of 0x80 or
    // more, of less than 0x20, and its backslashes.
    constexpr std::uint64_t ONES = 0x0101010101010101u, HIGH = 0x8080808080808080u;
    std::uint64_t bad = 0, escapes = 0;
    size_t i = start;
    for (; i + 8 <= end; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, text_.data() + i, 8);
      const std::uint64_t slash = w ^ (ONES * '\\');
      bad |= (w | ((w - ONES * 0x20) & ~w)) & HIGH;
      escapes |= (slash - ONES) & ~slash & HIGH;
    }
    for (; i < end; ++i) {
      const unsigned char u = static_cast<unsigned char>(text_[i]);
      bad |= (u < 0x20) | (u >= 0x80);
      escapes |= u == '\\';
    }
    if (bad) return false;
    if (escapes) return Escaped(start, out);
    out.assign(text_.data() + start, end - start);
    at_ = end + 1;
    return true;
  }

  // The slower way, for a text holding a backslash (its end may be escaped too).
  bool Escaped(size_t i, std::string& out) {
    // FROM and TO pair up by position: for \n, the 'n' is found at index 5 and TO[5] is the line
    // feed.
    static constexpr std::string_view FROM = "\"\\/bfnrt", TO = "\"\\/\b\f\n\r\t";
    for (; i < text_.size(); ++i) {
      const unsigned char u = static_cast<unsigned char>(text_[i]);
      if (u == '"') {
        at_ = i + 1;
        return true;
      }
      if (u < 0x20 || u >= 0x80) return false;
      if (u != '\\') {
        out += static_cast<char>(u);
        continue;
      }
      const size_t which = ++i < text_.size() ? FROM.find(text_[i]) : std::string_view::npos;
      if (which == std::string_view::npos) return false;
      out += TO[which];
    }
    return false;
  }

  // Typed as nlohmann types it: a negative integer, an unsigned one, or a double.
  bool Number() {
    JsonNumber n;
    if (!ScanJsonNumber(text_, at_, n)) return false;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + n.end;
    at_ = n.end;
    if (n.Integer() && n.negative) {
      std::int64_t v = 0;
      return std::from_chars(first, last, v).ec == std::errc() && tree_.number_integer(v);
    }
    // An integer beyond 64 bits fails in from_chars, so 18446744073709551616 is left to nlohmann's
    // parser, which makes it a double.
    if (n.Integer()) {
      std::uint64_t v = 0;
      return std::from_chars(first, last, v).ec == std::errc() && tree_.number_unsigned(v);
    }
    double v = 0;
    return std::from_chars(first, last, v).ec == std::errc() && tree_.number_float(v, std::string());
  }

  std::string_view text_;
  size_t at_ = 0;
  nlohmann::detail::json_sax_dom_parser<Json> tree_;
};

}  // namespace

// The lambdas move at, a copy, forward. For "-12.5e3" from 0 it stands at 3 after the whole
// digits, at 5 after the fraction, and end becomes 7.
bool ScanJsonNumber(std::string_view text, size_t at, JsonNumber& out) {
  auto is = [&](char c) { return at < text.size() && text[at] == c; };
  auto digits = [&] {
    const size_t from = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > from;
  };
  out = JsonNumber{};
  out.negative = is('-');
  if (out.negative) ++at;
  // A leading zero stands alone: "01" gives end 1, and the caller meets the stray '1' behind it.
  if (is('0'))
    ++at;
  else if (!digits())
    return false;
  out.fraction = is('.');
  if (out.fraction) {
    ++at;
    if (!digits()) return false;
  }
  out.exponent = is('e') || is('E');
  if (out.exponent) {
    ++at;
    if (is('+') || is('-')) ++at;
    if (!digits()) return false;
  }
  out.end = at;
  return true;
}

bool FastParseJson(std::string_view text, nlohmann::json& out) {
  // Built apart from out, so a failed reading leaves out as it was.
  Json tree;
  if (!Reader(text, tree).Read()) return false;
  out = std::move(tree);
  return true;
}

}  // namespace engine::detail
