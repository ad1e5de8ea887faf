#include "app/StartupClock.h"

#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point& StartTime() {
  static Clock::time_point start = Clock::now();
  return start;
}

// Before any other static initialiser of the program, so the engine's and
// the game's registrations count as start-up too.
__attribute__((constructor(101))) void NoteStart() { StartTime(); }

int mainHook = 0;

}  // namespace

double StartupClock::MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - StartTime()).count();
}

void StartupClock::WatchForMain() {
  if (mainHook) return;
  mainHook = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::EndOfFrame, [] {
    if (game::GameStateMgr::Instance().curState != game::GameState::Main) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", MillisecondsSinceStart());
    engine::Log::Info(std::string("runner: Main reached ") + text + " ms after the start");
    engine::FrameLoop::Get().RemoveHook(mainHook);
  });
}

}  // namespace app
