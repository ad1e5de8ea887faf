// The camera check of the level endings (--camera-check FILE): on every frame from
// the end of the track to the result screen it projects the character with
// the camera that draws the picture and casts from that camera to her head,
// chest and hips. A frame fails when she is off the screen, cut by its edge
// by more than EDGE_MARGIN of her size, partly behind the near plane, or when
// scenery or a figure stands between the camera and her head or chest.
//
// Each ending ends with one line, and every run of failing frames with one
// more before it:
//   CameraCheck: level=2 ending=heaven-gate frames 12-40 (0.20-0.67 s): hidden (chest) by Dixing/tai_4 (1)/God/God/Robe
//   CameraCheck: level=5 ending=bonus-hell frames 6-132 (0.10-2.20 s): cut by the edge past the bottom, up to 99%
//   CameraCheck: level=2 ending=heaven-gate frames=431 failed=29
// ending: heaven-gate, hell-gate, sad-heaven, sad-hell, cry, bonus-heaven or
// bonus-hell; frames count from the first frame after the end of the track.
// The sad ending's last LEAVE_SECONDS, in which she rises (or sinks) out of
// the picture, may lose her through that edge.
// With --screenshot it also takes a picture every SHOT_EVERY seconds of each
// ending, named "ending-l<level>-<seconds>s-<ok or lost>".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace app {

class EndingCameraCheck {
 public:
  static constexpr float EDGE_MARGIN = 0.03f;  // of her height (or width) allowed past the screen's edge
  static constexpr double SHOT_EVERY = 0.1;    // seconds between pictures of an ending with --screenshot

  enum class Fault { None, NoCamera, OffScreen, Cut, NearPlane, Hidden };
  struct Verdict {
    Fault fault = Fault::None;
    std::string detail;  // which edge cuts her, which part is too near, what hides her
    float share = 0;     // how much of her lies past the edge
    bool SameKind(const Verdict& o) const { return fault == o.fault && (fault == Fault::Hidden || detail == o.detail); }
  };

  // One frame, as the camera draws it: body is the character's body (its
  // meshes are hers); everything else drawn is scenery that may hide her.
  // The points are the world points the casts aim at (head, chest, hips);
  // the hips may be hidden (a step's edge), the others may not.
  struct Aim {
    std::string name;
    engine::Vec3 point;
    bool mustShow = true;
  };
  static Verdict Judge(const engine::Camera& camera, engine::GameObject& body, const std::vector<Aim>& aims);
  static const char* FaultName(Fault fault);

  static EndingCameraCheck& Get();
  void Start(const std::string& reportFile);  // checks from the end of every frame on; the lines also go to the file
  void Stop();

 // The verdicts of one ending, frame by frame, and what they add up to.
  struct Frame {
    double at = 0;  // seconds since the end of the track
    Verdict verdict;
  };
  struct Summary {
    std::vector<std::string> runs;  // one line per run of frames lost the same way
    int failed = 0;
  };
  // The sad ending closes with her rising out of the picture (or sinking out of
  // it) for its last LEAVE_SECONDS: leaving through that edge then is the
  // ending itself, not a lost camera. Everything before it must hold her.
  static constexpr double LEAVE_SECONDS = 3.0;
  static bool Leaving(const Verdict& verdict, std::string_view ending);
  static Summary Summarise(const std::vector<Frame>& frames, std::string_view ending);

 private:
  void OnFrame();
  void Finish();
  void Report(const std::string& line);

  int hook_ = 0;
  std::string reportFile_;
  bool watching_ = false;
  int level_ = 0;
  double since_ = 0;
  double nextShot_ = 0;
  std::vector<Frame> frames_;
};

}  // namespace app
