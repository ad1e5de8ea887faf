#include "engine/anim/ControllerReader.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/template/JsonTypes.h"

namespace engine::detail {
namespace {

using Json = nlohmann::json;

// The members a key may have, each a bit of the ones seen.
enum Member : unsigned { NONE = 0, TIME = 1, BONE = 2, POSITION = 4, ROTATION = 8, SCALE = 16 };

struct MemberName {
  const char* name;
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

// Turns the events of nlohmann's parser into the document's tree, except for
// the arrays at states[i].clip.keys, which it reads into ClipKeys itself.
class Reader {
 public:
  explicit Reader(ControllerText& out) : out_(out), tree_(out.tree, false) {}

  bool null() { return inKeys_ ? false : (Element(), tree_.null()); }
  bool boolean(bool v) { return inKeys_ ? false : (Element(), tree_.boolean(v)); }
  bool number_integer(std::int64_t v) { return inKeys_ ? Number(static_cast<float>(v)) : (Element(), tree_.number_integer(v)); }
  bool number_unsigned(std::uint64_t v) {
    return inKeys_ ? Number(static_cast<float>(v)) : (Element(), tree_.number_unsigned(v));
  }
  bool number_float(double v, const std::string& text) {
    return inKeys_ ? Number(static_cast<float>(v)) : (Element(), tree_.number_float(v, text));
  }
  bool string(std::string& v) { return inKeys_ ? Text(v) : (Element(), tree_.string(v)); }
  bool binary(Json::binary_t&) { return false; }  // JSON text holds none
  bool start_object(std::size_t n) {
    if (inKeys_) return OpenKey();
    Element();
    path_.push_back({true, {}, -1});
    return tree_.start_object(n);
  }
  bool key(std::string& name) { return inKeys_ ? Field(name) : (NoteKey(name) && tree_.key(name)); }
  bool end_object() {
    if (inKeys_) return CloseKey();
    path_.pop_back();
    return tree_.end_object();
  }
  bool start_array(std::size_t n) {
    if (inKeys_) return OpenNumbers();
    Element();
    if (AtKeyList()) return OpenKeyList();
    path_.push_back({false, {}, -1});
    return tree_.start_array(n);
  }
  bool end_array() {
    if (inKeys_) return CloseArray();
    path_.pop_back();
    return tree_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  struct Level {
    bool object;
    std::string key;  // objects: the member being read
    long index;       // arrays: the element being read
  };

  void Element() {
    if (!path_.empty() && !path_.back().object) ++path_.back().index;
  }

  // A second "states", or a second "clip" after one whose keys were read
  // aside, would leave the tree and the keys telling different stories.
  bool NoteKey(const std::string& name) {
    path_.back().key = name;
    if (path_.size() == 1 && name == "states") return !std::exchange(sawStates_, true);
    if (path_.size() == 3 && InStates() && name == "clip") return !out_.KeysOf(State());
    return true;
  }

  bool InStates() const { return path_[0].key == "states" && !path_[1].object; }
  size_t State() const { return static_cast<size_t>(path_[1].index); }
  bool AtKeyList() const {
    return path_.size() == 4 && InStates() && path_[2].object && path_[2].key == "clip" && path_[3].object &&
           path_[3].key == "keys";
  }

  bool OpenKeyList() {
    if (out_.KeysOf(State())) return false;
    inKeys_ = true;
    depth_ = 0;
    keys_ = ClipKeys{};
    return true;
  }

  bool OpenKey() {
    if (depth_ != 0) return false;
    depth_ = 1;
    key_ = ClipKeys::Key{};
    seen_ = NONE;
    member_ = NONE;
    return true;
  }

  bool Field(std::string_view name) {
    Member m = MemberOf(name);
    if (m == NONE || (seen_ & m)) return false;
    seen_ |= m;
    member_ = m;
    return true;
  }

  bool Number(float v) {
    if (depth_ == 2) {
      if (count_ < 4) numbers_[count_] = v;
      ++count_;
      return true;
    }
    if (depth_ != 1 || member_ != TIME) return false;
    key_.time = v;
    return true;
  }

  bool Text(const std::string& v) {
    if (depth_ != 1 || member_ != BONE) return false;
    key_.bone = keys_.BoneIndex(v);
    return true;
  }

  bool OpenNumbers() {
    if (depth_ != 1 || !(member_ & (POSITION | ROTATION | SCALE))) return false;
    depth_ = 2;
    count_ = 0;
    return true;
  }

  // Missing numbers are 0, as the JSON conversions read them.
  Vec3 Vector() const {
    auto at = [&](size_t i) { return i < count_ ? numbers_[i] : 0.0f; };
    return {at(0), at(1), at(2)};
  }

  bool CloseArray() {
    if (depth_ == 0) return CloseKeyList();
    if (depth_ != 2) return false;
    depth_ = 1;
    switch (member_) {
      case POSITION: key_.position = Vector(); key_.channels |= ClipKeys::POSITION; break;
      case ROTATION: key_.rotation = RotationFromNumbers(numbers_, count_); key_.channels |= ClipKeys::ROTATION; break;
      case SCALE: key_.scale = Vector(); key_.channels |= ClipKeys::SCALE; break;
      default: break;
    }
    return true;
  }

  bool CloseKey() {
    if (depth_ != 1 || !(seen_ & TIME)) return false;
    if (!(seen_ & BONE)) key_.bone = keys_.BoneIndex(AnimationClip::OWN_OBJECT);
    keys_.keys.push_back(key_);
    depth_ = 0;
    return true;
  }

  bool CloseKeyList() {
    size_t state = State();
    if (out_.keys.size() <= state) {
      out_.keys.resize(state + 1);
      out_.hasKeys.resize(state + 1);
    }
    out_.keys[state] = std::move(keys_);
    out_.hasKeys[state] = true;
    inKeys_ = false;
    return true;
  }

  ControllerText& out_;
  nlohmann::detail::json_sax_dom_parser<Json> tree_;
  std::vector<Level> path_;
  bool sawStates_ = false;
  // The key list being read: depth 0 between keys, 1 in a key, 2 in its numbers.
  bool inKeys_ = false;
  int depth_ = 0;
  ClipKeys keys_;
  ClipKeys::Key key_;
  unsigned seen_ = NONE;
  Member member_ = NONE;
  float numbers_[4] = {};
  size_t count_ = 0;
};

}  // namespace

bool ReadControllerText(std::string_view text, ControllerText& out) {
  Reader reader(out);
  return Json::sax_parse(text, &reader);
}

}  // namespace engine::detail
