// Every attempt of a level recorded in the data directory, and played back
// (--replay FILE) to the same end.
//
// An attempt runs from the main screen of a level (built, the start not yet
// tapped) to the next main screen, or to the end of the program when that
// comes first; a stretch on which the start was never tapped is no attempt.
// At its main screen the game's random source is seeded afresh (the seed
// drawn from it), so that the attempt can be played from there.
//
// A replay is a file of JSON lines in <data dir>/replays/, "NNNNNN-level<L>.jsonl"
// ("-warning" or "-error" added when the attempt logged one). The first line:
//   {"replay":1,"version":"1.0.0","seed":1,"attemptSeed":...,"size":[1080,2340],
//    "overlayAds":false,"ads":"","fixedStep":true,"level":3,"originFrame":812,
//    "frames":2410,"warnings":0,"errors":0,"rows":[["Level","int",3],...],
//    "carried":{"goldCache":[0,0],"nextIsGod":false,"clock":[34.88,34.88,2094]},"endState":{...}}
// (originFrame: the run's frame at the attempt's main screen; frames: how many
// frames the attempt ran; "steps", in a window without --fixed-step: the
// seconds each of them covered; rows: the store as it was then; carried: what the
// game held outside the store then; endState: the --state object at its
// end), then the input, one event a line in the script
// format with its frame counted from the attempt's main screen:
//   {"t":1.25,"type":"down","x":540.0,"y":585.0,"frame":75}
// ("before": true for input the window fed in ahead of the next frame). The
// last KEEP attempts are kept, and every one with a warning or an error.
//
// Played back, the store starts from the rows (in memory: the data
// directory's store is not touched), the screen from the size and the ads
// from the settings and the kind of overlay of the recording; frames step
// 1/60 s, or the recorded steps; at the first main screen the random source
// takes the attempt's seed, the carried state and the clock are set back, and
// the input comes at its frames. The run ends once the attempt's frames have run; its --state
// counts frames as the original run did, and the log says whether the end
// state is the recorded one. What neither the store nor the carried state
// holds (the ad network's loads and draws since the program started) starts
// afresh, so an attempt deep into a long run may end otherwise: the log says so then.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"
#include "engine/host/ScriptedInput.h"
#include "engine/platform/Options.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/GameState.h"

namespace app {

class Replay {
 public:
  static constexpr int FORMAT = 1;
  // The game's version: a replay of another one is refused, since the same
  // input need not play the same there. Raised with every release.
  static constexpr const char* VERSION = "1.0.0";
  static constexpr int KEEP = 20;  // attempts kept beside those with a warning or an error
  static constexpr const char* DIR_NAME = "replays";

  static Replay& Get();

  // Records every attempt into dataDir/replays from the frame hooks on.
  void Record(const std::string& dataDir, const engine::Options& options, const GameOptions& game);
  // Reads a replay; false, with why set to one line, when it cannot be played back.
  bool Load(const std::string& path, std::string& why);
  // The recording's screen size, seed and ad settings; a window steps 1/60 s.
  void ApplyTo(engine::Options& options, GameOptions& game) const;
  bool OverlayAds() const { return header_.overlayAds; }  // the recording's ads needed a tap to close
  const std::vector<engine::Store::Row>& Rows() const { return header_.rows; }
  void Play();  // plays the loaded replay from the frame hooks on
  bool Playing() const { return mode_ == Mode::Playing; }
  bool Done() const { return done_; }  // every recorded frame has run
  // What the original run counted at the frame a playback has counted frames at.
  long OriginalFrames(long frames) const;
  // Ends the recording (the attempt under way is written) or the playback
  // (its end state compared with the recorded one), and removes the hooks.
  void Stop();

  // The first key where two --state objects differ, as one line; "" when they agree.
  static std::string Difference(const nlohmann::json& recorded, const nlohmann::json& now);

 private:
  enum class Mode { Off, Recording, Playing };
  struct Header {
    std::string version;
    uint64_t seed = 1;
    uint32_t attemptSeed = 0;
    int width = 0, height = 0;
    bool overlayAds = false;
    std::string ads;
    bool fixedStep = true;
    int level = 0;
    long originFrame = 0;
    long frames = 0;
    int warnings = 0, errors = 0;
    std::vector<float> steps;  // without a fixed step: the seconds each frame covered
    std::vector<engine::Store::Row> rows;
    // What the game holds between attempts outside the store: the track's
    // coins not yet paid out (a failed level leaves them), the side the last
    // normal level ended on (the bonus level's figure and payout), the clock.
    int32_t angelGoldCache = 0, demonGoldCache = 0;
    bool nextIsGod = false;
    engine::Time::Reading clock;
    nlohmann::json endState;
  };

  void Hook();
  void OnEndOfFrame();
  void OnBeforeFrame();
  void OnInput(const engine::ui::EventSystem::Input& input);
  void OnSwitch(game::GameState state);
  void EnterMain();
  void Carry() const;  // sets the recorded state held outside the store
  void Deliver(bool beforeFrame);
  void Close();  // the attempt under way ends now; written by WritePending
  void WritePending();
  void WriteAttempt(const Header& header, const std::vector<engine::ScriptedInput::Event>& events,
                    const nlohmann::json& endState);
  void Prune(const std::string& dir) const;
  int NextNumber(const std::string& dir);
  long RelativeFrame() const { return frame_ - origin_; }

  Mode mode_ = Mode::Off;
  std::string dataDir_;
  bool fixedStep_ = true;
  bool overlayAds_ = false;
  std::string ads_;
  uint64_t seed_ = 1;
  int hook_ = 0;
  int sink_ = 0;
  long frame_ = 0;       // frames run so far
  bool wasMain_ = false;
  // The seed given to the random source at the switch to the main screen that
  // EnterMain is about to see: the attempt's draws start there, before its
  // level's objects make their first ones in the same frame.
  std::optional<uint32_t> switchSeed_;
  bool open_ = false;    // a stretch from a main screen on is under way
  bool attempt_ = false; // ... and its start was tapped
  long origin_ = 0;      // frame_ at its main screen
  double originTime_ = 0;
  Header header_;        // the attempt under way, or the one played back
  std::vector<engine::ScriptedInput::Event> events_;
  std::vector<std::pair<Header, std::vector<engine::ScriptedInput::Event>>> pending_;
  size_t next_ = 0;
  bool done_ = false;
  std::atomic<int> warnings_{0}, errors_{0};
  int number_ = -1;      // the last file's number
  bool writeFailed_ = false;
};

}  // namespace app
