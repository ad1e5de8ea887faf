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

}  // namespace engine::detail
