#include "engine/anim/ControllerReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/FastJson.h"
#include "engine/template/JsonTypes.h"

namespace engine::detail {
namespace {

// The members a key may have, each a bit of the ones seen.
enum Member : unsigned { NONE = 0, TIME = 1, BONE = 2, POSITION = 4, ROTATION = 8, SCALE = 16 };

struct MemberName {
  std::string_view name;
  Member member;
};
constexpr MemberName MEMBER_NAMES[] = {
    {"time", TIME}, {"bone", BONE}, {"position", POSITION}, {"rotation", ROTATION}, {"scale", SCALE},
};

Member MemberOf(std::string_view name) {
  for (const MemberName& m : MEMBER_NAMES)
    if (name == m.name) return m.member;
  return NONE;
}

// Reads one key list, "[{...}, ...]", in the only shape the character
// generator writes; anything else (escapes, other members, non-ASCII text,
// numbers too long for 64 bits) answers false and is left to nlohmann's parser.
// Numbers convert exactly as that parser's do: integers through 64 bits, the
// others through a correctly rounded double.
//
// Skimming checks the same shape and learns the bones but converts no number,
// and takes only numbers whose conversion cannot fail (no exponent, integers
// within 64 bits); a list it takes is read in full when its clip first plays.
class KeyListReader {
 public:
  KeyListReader(std::string_view text, size_t at, bool skim) : text_(text), at_(at), skim_(skim) {}
  size_t End() const { return at_; }

  bool Read(ClipKeys& keys) {
    if (!Take('[')) return false;
    if (Take(']')) return true;
    do {
      if (!ReadKey(keys)) return false;
    } while (Take(','));
    return Take(']');
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() && IsJsonSpace(text_[at_])) ++at_;
  }
  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // The text up to the next quote, unchecked.
  bool ReadRawText(std::string_view& out) {
    if (!Take('"')) return false;
    size_t end = text_.find('"', at_);
    if (end == std::string_view::npos) return false;
    out = text_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }

  // One pass over the whole text, without a branch per character.
  static bool PlainText(std::string_view text) {
    unsigned bad = 0;
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      bad |= (u < 0x20) | (u >= 0x80) | (u == '\\');
    }
    return bad == 0;
  }

  bool ReadText(std::string_view& out) { return ReadRawText(out) && PlainText(out); }

  bool ReadNumber(float& out) {
    SkipSpace();
    JsonNumber n;
    if (!ScanJsonNumber(text_, at_, n)) return false;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + n.end;
    at_ = n.end;
    if (skim_) return !n.exponent && (n.Integer() ? last - first <= 18 : last - first <= 300);
    if (n.Integer()) {
      std::int64_t v = 0;
      if (std::from_chars(first, last, v).ec != std::errc()) return false;
      out = static_cast<float>(v);
      return true;
    }
    double v = 0;
    if (std::from_chars(first, last, v).ec != std::errc()) return false;
    out = static_cast<float>(v);
    return true;
  }

  // [n, ...] into numbers (the first four kept), its length in count.
  bool ReadNumbers(float (&numbers)[4], size_t& count) {
    count = 0;
    if (!Take('[')) return false;
    if (Take(']')) return true;
    do {
      float v = 0;
      if (!ReadNumber(v)) return false;
      if (count < 4) numbers[count] = v;
      ++count;
    } while (Take(','));
    return Take(']');
  }

  bool ReadMember(Member member, ClipKeys& keys, ClipKeys::Key& key) {
    if (member == TIME) return ReadNumber(key.time);
    if (member == BONE) {
      std::string_view bone;
      if (!ReadRawText(bone)) return false;
      // A bone met before was checked the first time (the same path over and over).
      const size_t known = keys.bones.size();
      key.bone = keys.BoneIndex(bone);
      return static_cast<size_t>(key.bone) < known || PlainText(bone);
    }
    float numbers[4] = {};
    size_t count = 0;
    if (!ReadNumbers(numbers, count)) return false;
    if (skim_) return true;
    // Missing numbers are 0, as the JSON conversions read them.
    auto at = [&](size_t i) { return i < count ? numbers[i] : 0.0f; };
    switch (member) {
      case POSITION: key.position = {at(0), at(1), at(2)}; key.channels |= ClipKeys::POSITION; break;
      case ROTATION: key.rotation = RotationFromNumbers(numbers, count); key.channels |= ClipKeys::ROTATION; break;
      case SCALE: key.scale = {at(0), at(1), at(2)}; key.channels |= ClipKeys::SCALE; break;
      default: return false;
    }
    return true;
  }

  bool ReadKey(ClipKeys& keys) {
    if (!Take('{')) return false;
    ClipKeys::Key key;
    unsigned seen = NONE;
    do {
      std::string_view name;
      if (!ReadText(name) || !Take(':')) return false;
      Member member = MemberOf(name);
      if (member == NONE || (seen & member)) return false;
      seen |= member;
      if (!ReadMember(member, keys, key)) return false;
    } while (Take(','));
    if (!Take('}') || !(seen & TIME)) return false;
    if (!(seen & BONE)) key.bone = keys.BoneIndex(AnimationClip::OWN_OBJECT);
    if (!skim_) keys.keys.push_back(key);
    return true;
  }

  std::string_view text_;
  size_t at_;
  bool skim_;
};

// Walks the document's structure (strings, brackets, member names) without
// reading its values, finds the arrays at states[i].clip.keys and reads them
// with KeyListReader; the rest of the text, each of those arrays replaced by
// [], is left for nlohmann's parser, which also catches every other fault.
class Splitter {
 public:
  Splitter(const Resources::SharedText& text, ControllerText& out, KeyIndex* index)
      : source_(text), text_(*text), out_(out), index_(index) {}

  bool Split(std::string& rest) {
    size_t copied = 0;
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '"') {
        if (!ReadText()) return false;
      } else if (c == '{' || c == '[') {
        Open(c == '{');
        if (c == '[' && AtKeyList()) {
          size_t end = 0;
          if (!TakeKeyList(end)) return false;
          rest.append(text_, copied, at_ - copied).append("[]");
          copied = at_ = end;
          continue;
        }
        ++at_;
      } else if (c == '}' || c == ']') {
        if (path_.empty()) return false;
        path_.pop_back();
        ++at_;
      } else if (c == ',') {
        if (!path_.empty()) path_.back().NextElement();
        ++at_;
      } else {
        ++at_;
      }
    }
    rest.append(text_, copied, std::string_view::npos);
    return path_.empty();
  }

 private:
  struct Level {
    bool object;
    bool expectingKey;  // objects: the next text is a member name
    std::string_view key;
    long index;  // arrays: the element being read
    void NextElement() {
      if (object)
        expectingKey = true;
      else
        ++index;
    }
  };

  void Open(bool object) {
    if (!path_.empty() && path_.back().object) path_.back().expectingKey = false;
    path_.push_back({object, object, {}, 0});
  }

  // A second "states", or a second "clip" or "keys" after keys were read,
  // would leave the tree and the keys telling different stories.
  bool ReadText() {
    size_t start = ++at_;
    while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    if (at_ >= text_.size()) return false;
    std::string_view text = text_.substr(start, at_ - start);
    ++at_;
    if (path_.empty() || !path_.back().object || !path_.back().expectingKey) return true;
    path_.back().expectingKey = false;
    path_.back().key = text;
    if (path_.size() == 1 && text == "states") return !std::exchange(sawStates_, true);
    if (path_.size() == 3 && InStates() && text == "clip") return !out_.KeysOf(State());
    return true;
  }

  bool InStates() const { return path_[0].object && path_[0].key == "states" && !path_[1].object; }
  size_t State() const { return static_cast<size_t>(path_[1].index); }
  // Just opened: the array is path_.back(), the clip object below it.
  bool AtKeyList() const {
    return path_.size() == 5 && InStates() && path_[2].object && path_[2].key == "clip" && path_[3].object &&
           path_[3].key == "keys";
  }

  bool TakeKeyList(size_t& end) {
    path_.pop_back();
    const size_t state = State();
    if (out_.KeysOf(state)) return false;
    // Placed by the index, skimmed and kept as text when it can be, else read now.
    ClipKeys keys;
    KeyListReader skim(text_, at_, true);
    if (KeyIndex::Clip* placed = index_ ? index_->ClipOf(state) : nullptr; placed && placed->from == at_) {
      keys.bones = std::move(placed->bones);
      keys.text = source_;
      keys.at = at_;
      end = placed->to;
    } else if (skim.Read(keys)) {
      keys.text = source_;
      keys.at = at_;
      end = skim.End();
    } else {
      keys = ClipKeys{};
      KeyListReader reader(text_, at_, false);
      if (!reader.Read(keys)) return false;
      end = reader.End();
    }
    if (out_.keys.size() <= state) {
      out_.keys.resize(state + 1);
      out_.hasKeys.resize(state + 1);
    }
    out_.keys[state] = std::move(keys);
    out_.hasKeys[state] = true;
    return true;
  }

  Resources::SharedText source_;
  std::string_view text_;
  ControllerText& out_;
  KeyIndex* index_;
  size_t at_ = 0;
  std::vector<Level> path_;
  bool sawStates_ = false;
};

}  // namespace

bool ReadKeyList(std::string_view text, size_t at, ClipKeys& keys) { return KeyListReader(text, at, false).Read(keys); }

std::uint64_t TextHash(std::string_view text) {
  constexpr std::uint64_t BASIS = 0xcbf29ce484222325u, PRIME = 0x100000001b3u;
  static_assert(std::endian::native == std::endian::little, "the words are read as they lie in memory");
  // Four lanes, so that the multiplications of neighbouring words overlap.
  std::uint64_t lane[4] = {BASIS, BASIS, BASIS, BASIS};
  size_t at = 0;
  for (; at + 32 <= text.size(); at += 32) {
    std::uint64_t word[4];
    std::memcpy(word, text.data() + at, 32);
    for (int i = 0; i < 4; ++i) lane[i] = (lane[i] ^ word[i]) * PRIME;
  }
  for (int i = 0; at < text.size(); at += 8, ++i) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, std::min<size_t>(8, text.size() - at));
    lane[i] = (lane[i] ^ word) * PRIME;
  }
  std::uint64_t h = BASIS;
  for (std::uint64_t l : lane) h = (h ^ l) * PRIME;
  return h;
}

std::optional<KeyIndex> ReadKeyIndex(std::string_view indexText, std::string_view text, std::string& why) {
  nlohmann::json j;
  if (!FastParseJson(indexText, j)) j = nlohmann::json::parse(indexText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "is not a JSON object";
    return std::nullopt;
  }
  auto number = [&](const nlohmann::json& v, const char* name, std::uint64_t& out) {
    auto it = v.find(name);
    if (it == v.end() || !it->is_number_unsigned()) return false;
    out = it->get<std::uint64_t>();
    return true;
  };
  std::uint64_t format = 0, bytes = 0;
  if (!number(j, "format", format) || format != KeyIndex::FORMAT) {
    why = "is not of format " + std::to_string(KeyIndex::FORMAT);
    return std::nullopt;
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(TextHash(text)));
  auto stated = j.find("hash");
  if (!number(j, "bytes", bytes) || bytes != text.size() || stated == j.end() || *stated != hash) {
    why = "was written for another version of the file";
    return std::nullopt;
  }
  auto bones = j.find("bones");
  auto clips = j.find("clips");
  if (bones == j.end() || !bones->is_array() || clips == j.end() || !clips->is_array()) {
    why = "has no bones or clips";
    return std::nullopt;
  }
  KeyIndex index;
  for (const nlohmann::json& c : *clips) {
    std::uint64_t state = 0, from = 0, to = 0;
    auto names = c.is_object() ? c.find("bones") : c.end();
    const bool bounded = c.is_object() && number(c, "state", state) && number(c, "from", from) &&
                         number(c, "to", to) && from < to && to <= text.size() && text[from] == '[' &&
                         text[to - 1] == ']' && state < 4096;
    if (!bounded || names == c.end() || !names->is_array()) {
      why = "has a clip out of the file's bounds";
      return std::nullopt;
    }
    KeyIndex::Clip clip{static_cast<size_t>(from), static_cast<size_t>(to), {}};  // both within the text
    for (const nlohmann::json& b : *names) {
      const bool listed = b.is_number_unsigned() && b.get<std::uint64_t>() < bones->size();
      if (!listed || !(*bones)[b.get<size_t>()].is_string()) {
        why = "names a bone it does not list";
        return std::nullopt;
      }
      clip.bones.push_back((*bones)[b.get<size_t>()].get<std::string>());
    }
    if (index.clips.size() <= state) index.clips.resize(state + 1);
    if (index.clips[state]) {
      why = "places one clip twice";
      return std::nullopt;
    }
    index.clips[state] = std::move(clip);
  }
  return index;
}

bool ReadControllerText(const Resources::SharedText& text, ControllerText& out, KeyIndex* index) {
  std::string rest;
  rest.reserve(text->size());
  if (!Splitter(text, out, index).Split(rest)) return false;
  if (!FastParseJson(rest, out.tree)) out.tree = nlohmann::json::parse(rest, nullptr, false);
  return !out.tree.is_discarded();
}

}  // namespace engine::detail
