// Internal to the resources: a quicker reading of the JSON the game's content
// is written in (plain ASCII texts, numbers, no comments) into the very tree
// nlohmann's parser would build. nlohmann's lexer reads a character at a time
// through several layers; templates are long, so start-up spends its time there.
#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::detail {

// True with out set when text is one JSON value in that plain form. False for
// anything else, well-formed or not (an escape, a non-ASCII byte, a comment, a
// number that does not fit its type): the caller then parses it with
// nlohmann's parser, which reads it, or says where it is broken.
bool FastParseJson(std::string_view text, nlohmann::json& out);

inline bool IsJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Where the JSON number starting at `at` ends and what it holds, by JSON's
// grammar -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; false when none starts there.
struct JsonNumber {
  size_t end = 0;
  bool negative = false;
  bool fraction = false;
  bool exponent = false;
  bool Integer() const { return !fraction && !exponent; }
};
bool ScanJsonNumber(std::string_view text, size_t at, JsonNumber& out);

}  // namespace engine::detail
