/*
 * Turns JSON clip descriptions into clips and poses bones from them. The simple kinds compute a
 * turn or an offset from the clip's phase and the rest pose, while keyed clips interpolate
 * per-bone tracks. A keyed clip can carry its key list unread until its tracks are first needed,
 * when Tracks() builds them inside a const call. Bones are matched by position alone, so the list
 * given to Sample and Restore must keep the order of BonePaths().
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/template/JsonTypes.h"

namespace engine {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

struct KindName {
  const char* name;
  ClipKind kind;
};
// Names must match exactly, and FromJson refuses a name that isn't here. Both "none" and "idle"
// give a clip that writes no channel.
constexpr KindName KIND_NAMES[] = {
    {"none", ClipKind::None}, {"idle", ClipKind::None}, {"walk", ClipKind::Walk}, {"hover", ClipKind::Hover},
    {"bow", ClipKind::Bow},   {"spin", ClipKind::Spin}, {"keys", ClipKind::Keys},
};

// Default swing, bob or bend of each kind when the description gives none.
float DefaultAmplitude(ClipKind kind) {
  // Walk and bow are in degrees, hover in units of local position. Spin and keys get 0 because
  // Sample never reads their amplitude.
  switch (kind) {
    case ClipKind::Walk: return 30.0f;
    case ClipKind::Hover: return 0.1f;
    case ClipKind::Bow: return 45.0f;
    default: return 0.0f;
  }
}

constexpr unsigned POSITION = ClipKeys::POSITION, ROTATION = ClipKeys::ROTATION, SCALE = ClipKeys::SCALE;

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
// Slerp takes the shorter way round, so a turn of more than 180 degrees needs keys in between.
Quat Mix(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

template <class V>
V Evaluate(const ClipCurve<V>& curve, float time) {
  // Needs at least one key, and keys sorted by time. Times outside the keys hold the first or last
  // value.
  const auto& keys = curve.keys;
  if (time <= keys.front().first) return keys.front().second;
  if (time >= keys.back().first) return keys.back().second;
  // Finds the first key strictly later than time. The two returns above ensure that it exists and
  // has a key before it. With keys at 0 and 2 and time 0.5, t is 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const std::pair<float, V>& key) { return t < key.first; });
  auto prev = next - 1;
  float span = next->first - prev->first;
  float t = span > 0 ? (time - prev->first) / span : 1.0f;
  return Mix(prev->second, next->second, t);
}

template <class V>
void SortKeys(ClipCurve<V>& curve) {
  // Stable, so keys sharing a time stay in list order. Between other keys such a pair makes a
  // jump: the curve runs up to the first and goes on from the second.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// One key read from its JSON object into keys; false with the reason when it cannot be used.
bool ReadKey(const nlohmann::json& key, ClipKeys& keys, std::string& error) {
  // Only the time is checked here; a value of the wrong type throws, and FromJson's catch turns
  // that into the error text.
  if (!key.is_object() || !key.contains("time") || !key["time"].is_number()) {
    error = "a key has no time";
    return false;
  }
  ClipKeys::Key k;
  k.time = key["time"].get<float>();
  k.bone = keys.BoneIndex(key.value("bone", std::string(AnimationClip::OWN_OBJECT)));
  if (key.contains("position")) {
    k.position = key["position"].get<Vec3>();
    // The mask records which channels the key really gave, so that MakeTracks doesn't take an
    // absent one's default for a key.
    k.channels |= POSITION;
  }
  if (key.contains("rotation")) {
    k.rotation = key["rotation"].get<Quat>();
    k.channels |= ROTATION;
  }
  if (key.contains("scale")) {
    k.scale = key["scale"].get<Vec3>();
    k.channels |= SCALE;
  }
  keys.keys.push_back(k);
  return true;
}

}  // namespace

// One track per bone, in the order the bones first appear, each channel's keys sorted by time.
void MakeTracks(const ClipKeys& keys, const AnimationClip& out) {
  // Track i belongs to keys.bones[i], which is what lets a key's bone number index the tracks
  // directly. A bone without usable keys still gets its track, with empty curves, so later
  // positions don't shift.
  out.tracks_.clear();
  for (const std::string& bone : keys.bones) out.tracks_.push_back(ClipTrack{bone, {}, {}, {}});
  for (const ClipKeys::Key& k : keys.keys) {
    ClipTrack& track = out.tracks_[k.bone];
    if (k.channels & POSITION) track.position.keys.emplace_back(k.time, k.position);
    if (k.channels & ROTATION) track.rotation.keys.emplace_back(k.time, k.rotation);
    if (k.channels & SCALE) track.scale.keys.emplace_back(k.time, k.scale);
  }
  for (ClipTrack& track : out.tracks_) {
    SortKeys(track.position);
    SortKeys(track.rotation);
    SortKeys(track.scale);
  }
}

namespace {

bool ReadKeys(const nlohmann::json& list, AnimationClip& out, std::string& error) {
  if (!list.is_array()) {
    error = "keys is not a list";
    return false;
  }
  ClipKeys keys;
  for (const auto& key : list)
    if (!ReadKey(key, keys, error)) return false;
  MakeTracks(keys, out);
  return true;
}

// Which channels a clip writes on the bone at `index` of BonePaths().
unsigned ChannelsOf(const AnimationClip& clip, size_t index) {
  switch (clip.kind) {
    case ClipKind::Walk:
    case ClipKind::Bow:
    case ClipKind::Spin: return ROTATION;
    case ClipKind::Hover: return POSITION;
    case ClipKind::Keys: {
      const ClipTrack& t = clip.Tracks()[index];
      return (t.position.Empty() ? 0u : POSITION) | (t.rotation.Empty() ? 0u : ROTATION) |
             (t.scale.Empty() ? 0u : SCALE);
    }
    case ClipKind::None: return 0;
  }
  return 0;
}

void Turn(const ClipBone& bone, float degrees, const Vec3& axis) {
  // Starts from the rest rotation, not the current one, so repeated samples don't add up.
  // Multiplying on the right turns about the axis as the resting bone sees it.
  if (bone.transform) bone.transform->SetLocalRotation(bone.restRotation * math::AngleAxis(degrees, axis));
}

}  // namespace

// Keys mostly walk the bones in turn, so the search starts after the last one found.
int ClipKeys::BoneIndex(std::string_view bone) {
  // With bones A, B, C, finding A sets searchFrom to 1, so B is hit at once; after C it is 3,
  // which wraps to A. An unknown bone is appended and the search goes back to the front.
  const size_t n = bones.size();
  for (size_t step = 0; step < n; ++step) {
    size_t i = (searchFrom + step) % n;
    if (bones[i] != bone) continue;
    searchFrom = i + 1;
    return static_cast<int>(i);
  }
  bones.emplace_back(bone);
  searchFrom = 0;
  return static_cast<int>(n);
}

bool AnimationClip::FromJson(const nlohmann::json& j, AnimationClip& out, std::string& error,
                             ClipKeys* readKeys) {
  // Clears whatever the clip held before. After a failure the fields read so far remain, so out is
  // only usable when this returns true.
  out = AnimationClip{};
  if (j.is_null()) return true;  // a state without a clip holds its pose
  if (!j.is_object()) {
    error = "clip is not an object";
    return false;
  }
  try {
    std::string kindName = j.value("kind", std::string("none"));
    auto it = std::find_if(std::begin(KIND_NAMES), std::end(KIND_NAMES),
                           [&](const KindName& k) { return kindName == k.name; });
    if (it == std::end(KIND_NAMES)) {
      error = "unknown clip kind " + kindName;
      return false;
    }
    out.kind = it->kind;
    out.length = j.value("length", 1.0f);
    // Phase divides by the length, so zero can't be let through.
    if (!(out.length > 0)) {
      error = "clip length must be positive";
      return false;
    }
    out.loop = j.value("loop", out.kind != ClipKind::Bow && out.kind != ClipKind::Keys);
    out.amplitude = j.value("amplitude", DefaultAmplitude(out.kind));
    out.axis = j.contains("axis") ? j["axis"].get<Vec3>() : (out.kind == ClipKind::Spin ? math::kUp : math::kRight);
    // Normalizing a zero vector would divide by zero and spread NaN into the rotations.
    if (glm::length(out.axis) < 1e-6f) {
      error = "clip axis is zero";
      return false;
    }
    out.axis = glm::normalize(out.axis);
    out.bone = j.value("bone", std::string(OWN_OBJECT));
    out.leftLeg = j.value("leftLeg", std::string());
    out.rightLeg = j.value("rightLeg", std::string());
    out.leftArm = j.value("leftArm", std::string());
    out.rightArm = j.value("rightArm", std::string());
    if (out.kind != ClipKind::Keys) return true;
    // Keys come from one of three places: the JSON list when no readKeys is given, a text kept for
    // Tracks() to read later, or keys already read. Keeping the text moves readKeys' contents away
    // from the caller.
    if (!readKeys) return ReadKeys(j.value("keys", nlohmann::json::array()), out, error);
    if (readKeys->text)
      out.unread_ = std::make_shared<const ClipKeys>(std::move(*readKeys));
    else
      MakeTracks(*readKeys, out);
    return true;
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
}

// A skimmed list was checked to read, and an indexed one belongs to the very
// bytes its index was made from, so the reading cannot fail or meet a bone the
// clip was not bound to; if it ever did, the clip would say so and hold still
// rather than move the wrong bones.
const std::vector<ClipTrack>& AnimationClip::Tracks() const {
  // The first call changes the clip although it is const, so it must not overlap another use of
  // the same clip on a second thread.
  if (unread_) {
    ClipKeys keys;
    keys.bones = unread_->bones;  // each bone keeps the place it was bound at
    if (!detail::ReadKeyList(*unread_->text, unread_->at, keys) || keys.bones.size() != unread_->bones.size()) {
      Log::Error("AnimationClip: a key list does not read as its controller's key index says; the clip holds still");
      // Drops keys read before the failure but keeps the bones, so each track is empty and Sample
      // writes nothing.
      keys.bones = unread_->bones;
      keys.keys.clear();
    }
    MakeTracks(keys, *this);
    unread_.reset();
  }
  return tracks_;
}

std::vector<std::string> AnimationClip::BonePaths() const {
  switch (kind) {
    case ClipKind::Walk: return {leftLeg, rightLeg, leftArm, rightArm};
    case ClipKind::Hover:
    case ClipKind::Bow:
    case ClipKind::Spin: return {bone};
    case ClipKind::Keys: {
      // Answers from the unread list, so binding bones doesn't force the keys to be read.
      if (unread_) return unread_->bones;
      std::vector<std::string> paths;
      for (const ClipTrack& t : tracks_) paths.push_back(t.bone);
      return paths;
    }
    case ClipKind::None: return {};
  }
  return {};
}

float AnimationClip::Phase(float time) const {
  if (loop) {
    // For length 2, time 5 gives 0.5. fmod keeps the sign, so time -0.5 gives -0.25, lifted to
    // 0.75. A looping clip is back at 0 when time equals length, where one that doesn't loop stays
    // at 1.
    float p = std::fmod(time, length) / length;
    return p < 0 ? p + 1.0f : p;
  }
  return std::clamp(time / length, 0.0f, 1.0f);
}

void AnimationClip::Sample(float time, const std::vector<ClipBone>& bones) const {
  float phase = Phase(time);
  // Zero at phase 0 and 0.5, with peaks at 0.25 and 0.75: a default walk swings 30 degrees one
  // way, then the other.
  float wave = std::sin(TWO_PI * phase);
  switch (kind) {
    case ClipKind::None: return;
    case ClipKind::Walk:
      // Each leg swings against the other, and each arm against its leg.
      if (bones.size() < 4) return;
      Turn(bones[0], amplitude * wave, axis);
      Turn(bones[1], -amplitude * wave, axis);
      Turn(bones[2], -amplitude * wave, axis);
      Turn(bones[3], amplitude * wave, axis);
      return;
    case ClipKind::Hover:
      if (!bones.empty() && bones[0].transform)
        bones[0].transform->SetLocalPosition(bones[0].restPosition + math::kUp * (amplitude * wave));
      return;
    case ClipKind::Bow:
      // Down and back up once per cycle.
      if (!bones.empty()) Turn(bones[0], amplitude * std::sin(std::numbers::pi_v<float> * phase), axis);
      return;
    case ClipKind::Spin:
      if (!bones.empty()) Turn(bones[0], 360.0f * phase, axis);
      return;
    case ClipKind::Keys: {
      // Back from phase to clip time, already wrapped or clamped, so keys later than length are
      // never reached.
      float t = phase * length;
      const std::vector<ClipTrack>& tracks = Tracks();
      for (size_t i = 0; i < tracks.size() && i < bones.size(); ++i) {
        Transform* tr = bones[i].transform;
        if (!tr) continue;
        const ClipTrack& track = tracks[i];
        // The check keeps Evaluate from an empty curve and leaves channels without keys as they
        // are.
        if (!track.position.Empty()) tr->SetLocalPosition(Evaluate(track.position, t));
        if (!track.rotation.Empty()) tr->SetLocalRotation(Evaluate(track.rotation, t));
        if (!track.scale.Empty()) tr->SetLocalScale(Evaluate(track.scale, t));
      }
      return;
    }
  }
}

void AnimationClip::Restore(const std::vector<ClipBone>& bones) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    Transform* tr = bones[i].transform;
    if (!tr) continue;
    // Puts back only what this clip writes, so a hover's Restore leaves the bone's rotation and
    // scale alone. For a keyed clip this may trigger the delayed reading of its keys.
    unsigned channels = ChannelsOf(*this, i);
    if (channels & POSITION) tr->SetLocalPosition(bones[i].restPosition);
    if (channels & ROTATION) tr->SetLocalRotation(bones[i].restRotation);
    if (channels & SCALE) tr->SetLocalScale(bones[i].restScale);
  }
}

}  // namespace engine
