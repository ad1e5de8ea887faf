// The autoplay bot (--autoplay N): plays N levels from the stored progress
// through the real input path, the same pointer presses, drags, releases and
// taps as the mouse and --script, and never by calling the game's managers.
// It reads what a player sees (which screen is up, where the character and
// the pick-ups are, the balance bars, the coin counters) to decide.
//
// Each level ends with one line in the log:
//   Autoplay: level=12 bonus=0 policy=angel side=angel balance=1.70 ending=gate paid=146/0 keys=2 wall=0.118 game=58.42
// ending: gate (the heaven or hell gate opened), sad (passed, gate closed),
// cry (ended on the wrong side: failed), bonus (a bonus level); paid: angel
// and demon gold gained from the start tap to the next main screen; keys:
// held at the end; wall and game: seconds of the machine's and of the game's
// unscaled clock the level took. Every MEMORY_EVERY levels, the resident
// memory and the live heap (see ProcessMemory):
//   Autoplay: memory levels=50 rss_kb=31240 heap_kb=9120 heap=libc
// After the last level:
//   Autoplay: played N levels in W s (R levels per second), G s of game time, peak rss_kb=K
// A failed level is skipped for a rewarded ad when one plays, else retried.
// A level that does not end within MAX_LEVEL_SECONDS of game time, or a next
// level that does not start within it (a main screen with no start button),
// is logged as an error
//   Autoplay: level=L stuck on <screen> after 600 s; stopping
// and the run stops; the program then exits with 1.
#pragma once
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "app/AutoplayPolicy.h"
#include "app/TrackSight.h"
#include "engine/core/Math.h"

namespace app {

class Autoplay {
 public:
  static constexpr float REACTION_SECONDS = 0.6f;   // a screen element is tapped this long after it shows
  static constexpr float STEER_EVERY = 0.15f;       // seconds between looks at the track
  static constexpr float DRIFT_EVERY = 1.5f;        // a careless player's swipes come this far apart
  static constexpr float MAX_LEVEL_SECONDS = 600;   // game seconds before a level counts as stuck
  static constexpr float DRAG_START_PIXELS = 12;    // past the event system's drag threshold
  static constexpr int MEMORY_EVERY = 50;           // levels between resident-memory lines

  struct Settings {
    int levels = 0;
    AutoplayPolicy policy = AutoplayPolicy::Angel;
    uint32_t seed = 1;
  };

  static Autoplay& Get();
  void Start(const Settings& settings);  // plays from the end of every frame on
  void Stop();
  bool Finished() const { return finished_; }  // every level played, or stopped as stuck
  bool Stuck() const { return stuck_; }        // stopped as stuck
  int LevelsPlayed() const { return played_; }

  // The pixels a drag must move for the character to head from x to targetX
  // on a screen width pixels wide, with the controller's steering gain.
  static float DragPixels(float x, float targetX, int width, float transSpeed);
  // "gate", "sad", "cry" or "bonus".
  static std::string_view Ending(bool failed, bool bonus, float balance);

 private:
  enum class Screen { Other, Main, Battle, GameOver };
  struct LevelRecord {
    int level = 0;
    bool bonus = false;
    LevelPlan plan;
    int32_t angelGold = 0, demonGold = 0;  // at the start tap
    std::chrono::steady_clock::time_point wallStart;
    double gameStart = 0;
    std::string ending;  // set once the result shows
    float balance = 0;
    std::string side;
    bool takeOffer = false;
  };

  void OnFrame();
  void OnMain();
  void OnBattle();
  void OnGameOver();
  void OnFailed();
  bool HandleAdOverlay();
  void StartLevel();
  void Steer();
  void Swipe(float targetX);
  void NoteEnding();
  void FinishLevel();
  void CheckStuck(Screen screen);
  void Finish(const std::string& why);

  // Taps the element at path once it has shown for REACTION_SECONDS.
  bool TapWhenSettled(std::string_view path);
  bool Shows(std::string_view path) const;
  void Press(engine::Vec2 point);
  void Release();
  engine::Vec2 ControlPoint() const;  // where the finger rests on the battle screen
  double Now() const;

  Settings settings_;
  std::mt19937 rng_;
  int hook_ = 0;
  bool finished_ = false;
  bool stuck_ = false;
  double idleSince_ = 0;  // when the last level ended, or the run started
  int played_ = 0;
  bool inLevel_ = false;
  LevelRecord record_;
  TrackSight sight_;
  Screen screen_ = Screen::Other;
  double screenSince_ = 0;
  std::string settlingPath_;
  double settlingSince_ = 0;
  double nextSteer_ = 0;
  double nextDrift_ = 0;
  float driftTarget_ = 0;
  float lastTarget_ = 1e9f;
  bool skipTapped_ = false;
  bool holding_ = false;
  engine::Vec2 fingerAt_{0, 0};
  bool releaseNextFrame_ = false;
  double lastTap_ = -1e9;
  std::chrono::steady_clock::time_point runStart_;
  double gameSeconds_ = 0;
};

}  // namespace app
