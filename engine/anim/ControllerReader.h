// Internal to the animator: reads a controller file with the key lists of its
// "keys" clips read straight into ClipKeys and only the rest as a JSON tree.
// A character's controller is mostly keys (thousands of small objects, each
// naming its bone by its whole path): as JSON they cost many times more to lex,
// build and free than the few shapes a key can take cost to read directly.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

namespace engine::detail {

struct ControllerText {
  nlohmann::json tree;  // the document; a key list read aside is an empty list in it
  // By a state's place in "states": its clip's keys when they were read aside.
  std::vector<ClipKeys> keys;
  std::vector<bool> hasKeys;
  const ClipKeys* KeysOf(size_t state) const { return state < hasKeys.size() && hasKeys[state] ? &keys[state] : nullptr; }
};

// False when the text is not JSON, or when a key list holds anything but
// numbers for time, a plain text for bone and arrays of numbers for position,
// rotation and scale, each once: the caller then reads it as plain JSON, which
// says what is wrong the way it always has.
// Key lists of the usual shape are only skimmed: their ClipKeys hold the bones
// and where the list's text starts, to be read by ReadKeyList on first use.
bool ReadControllerText(const Resources::SharedText& text, ControllerText& out);

// Reads the key list starting at `at` (one ReadControllerText skimmed) into keys.
bool ReadKeyList(std::string_view text, size_t at, ClipKeys& keys);

}  // namespace engine::detail
