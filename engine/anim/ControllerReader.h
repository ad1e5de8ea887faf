// Internal to the animator: reads a controller file with the key lists of its
// "keys" clips read straight into ClipKeys and only the rest as a JSON tree.
// A character's controller is mostly keys (thousands of small objects, each
// naming its bone by its whole path): as JSON they cost many times more to lex,
// build and free than the few shapes a key can take cost to read directly.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
  ClipKeys* KeysOf(size_t state) { return state < hasKeys.size() && hasKeys[state] ? &keys[state] : nullptr; }
};

// A controller's key index, written beside it by the tool that writes the
// controller (Anim/Player.json -> Anim/Player.keys.json):
//   {"format": 1, "bytes": 623475, "hash": "4733c827287550a6",
//    "bones": ["Bip001", ...],
//    "clips": [{"state": 1, "from": 1834, "to": 34587, "bones": [4, 0, 1]}, ...]}
// bytes and hash are those of the controller's file (TextHash), from and to
// the bytes of states[state].clip.keys ("[" to just past "]"), bones the
// places in "bones" of the bones it names, in the order they first appear.
struct KeyIndex {
  static constexpr int FORMAT = 1;
  struct Clip {
    size_t from = 0, to = 0;
    std::vector<std::string> bones;
  };
  std::vector<std::optional<Clip>> clips;  // by state
  Clip* ClipOf(size_t state) { return state < clips.size() && clips[state] ? &*clips[state] : nullptr; }
};

// FNV-1a over the text taken eight bytes at a time as little-endian words (the
// last one padded with zeros), word i in lane i % 4; then the four lanes, in
// order, through FNV-1a again.
std::uint64_t TextHash(std::string_view text);

// The index in indexText when it is one and belongs to text (its size, hash
// and every clip's bounds); else nothing, with what is wrong in why.
std::optional<KeyIndex> ReadKeyIndex(std::string_view indexText, std::string_view text, std::string& why);

// False when the text is not JSON, or when a key list holds anything but
// numbers for time, a plain text for bone and arrays of numbers for position,
// rotation and scale, each once: the caller then reads it as plain JSON, which
// says what is wrong the way it always has.
// Key lists of the usual shape are only skimmed: their ClipKeys hold the bones
// and where the list's text starts, to be read by ReadKeyList on first use.
// A list the index places where it starts is not even skimmed: its bones are
// the index's.
// The index's bones are moved into the keys.
bool ReadControllerText(const Resources::SharedText& text, ControllerText& out, KeyIndex* index = nullptr);

// Reads the key list starting at `at` (one ReadControllerText skimmed) into keys.
bool ReadKeyList(std::string_view text, size_t at, ClipKeys& keys);

}  // namespace engine::detail
