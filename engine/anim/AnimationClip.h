// The procedural clips an animator state plays on its named bones: idle (none),
// walk (legs and arms swing), hover (bob), bow, spin, and linear key tracks.
//
// As authored in a state's "clip" (every field optional; bones are child paths
// below the animator's object, "." the object itself):
//   {"kind": "walk", "length": 0.8, "amplitude": 30, "axis": [1, 0, 0],
//    "leftLeg": "Bip001 Pelvis/Bip001 L Thigh", "rightLeg": "...", "leftArm": "...", "rightArm": "..."}
//   {"kind": "hover", "bone": "Bip001 Pelvis", "amplitude": 0.1}      bobs up and down, in units
//   {"kind": "bow", "bone": "Bip001 Spine", "amplitude": 45}          bends down and back once a cycle
//   {"kind": "spin", "bone": ".", "axis": [0, 1, 0]}                  one full turn a cycle
//   {"kind": "keys", "loop": false, "keys": [{"time": 0, "bone": "Bip001 Head", "position": [0, 1, 0],
//                                             "rotation": [0, 0, 0], "scale": [1, 1, 1]}, ...]}
// Walk, hover and spin loop unless told otherwise; bow and keys play once and
// hold their last pose. length is the seconds of one cycle (default 1).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class ClipKind { None, Walk, Hover, Bow, Spin, Keys };

// One bone as a clip sees it: the transform and the pose it had when bound.
// Procedural clips move a bone relative to this rest pose.
struct ClipBone {
  Transform* transform = nullptr;
  Vec3 restPosition{0, 0, 0};
  Quat restRotation{1, 0, 0, 0};
  Vec3 restScale{1, 1, 1};
};

// Keys of one channel of one bone, sorted by time.
template <class V>
struct ClipCurve {
  std::vector<std::pair<float, V>> keys;
  bool Empty() const { return keys.empty(); }
};

// A clip's authored keys before they become tracks: each key names its bone
// by its place in bones (in the order the bones first appear) and carries the
// channels it sets. Read from the controller's JSON tree, or beside it by the
// controller's reader so that a long key list never becomes a JSON tree.
struct ClipKeys {
  enum Channel : unsigned { POSITION = 1, ROTATION = 2, SCALE = 4 };
  struct Key {
    float time = 0;
    int bone = 0;
    unsigned channels = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  std::vector<std::string> bones;
  std::vector<Key> keys;
  // Set when the keys are still text: bones is complete, and the list starts
  // at `at` in text (the controller's file, shared by its clips).
  std::shared_ptr<const std::string_view> text;
  size_t at = 0;
  int BoneIndex(std::string_view bone);  // adds the bone when it is new
  size_t searchFrom = 0;                  // where BoneIndex starts looking
};

struct ClipTrack {
  std::string bone;  // child path below the animator's object, or AnimationClip::OWN_OBJECT
  ClipCurve<Vec3> position;
  ClipCurve<Quat> rotation;
  ClipCurve<Vec3> scale;
};

class AnimationClip {
 public:
  // Bone paths are child paths below the animator's object; this one names the
  // object itself, and an empty path names no bone (a walk without arms).
  static constexpr const char* OWN_OBJECT = ".";

  ClipKind kind = ClipKind::None;
  float length = 1.0f;     // seconds of one cycle
  bool loop = true;
  float amplitude = 0.0f;  // walk and bow: degrees; hover: units of height
  Vec3 axis{1, 0, 0};      // bow: the bend axis; spin: the turn axis (local)
  std::string bone = OWN_OBJECT;  // hover, bow and spin drive this one bone
  std::string leftLeg, rightLeg, leftArm, rightArm;  // walk

  // Reads {"kind": "walk", "length": 0.8, "loop": true, ...}; false with a
  // reason in error when the description cannot be used.
  // With readKeys, a "keys" clip takes its keys from there (moved) instead of j.
  static bool FromJson(const nlohmann::json& j, AnimationClip& out, std::string& error, ClipKeys* readKeys = nullptr);

  // Every bone path the clip writes, each once.
  std::vector<std::string> BonePaths() const;

  // The key tracks, one per bone of BonePaths(). Keys still held as text
  // (a controller's long lists) are read here the first time they are needed.
  const std::vector<ClipTrack>& Tracks() const;

  // Poses the bones at `time` seconds into the clip. bones[i] belongs to
  // BonePaths()[i]; a bone without a transform is skipped.
  void Sample(float time, const std::vector<ClipBone>& bones) const;

  // Puts the channels this clip writes back to the rest pose.
  void Restore(const std::vector<ClipBone>& bones) const;

  // 0..1 within a cycle (looping) or clamped to 1 at the end.
  float Phase(float time) const;

 private:
  friend void MakeTracks(const ClipKeys& keys, const AnimationClip& out);
  mutable std::vector<ClipTrack> tracks_;
  mutable std::shared_ptr<const ClipKeys> unread_;  // keys still text, read by Tracks()
};

}  // namespace engine
