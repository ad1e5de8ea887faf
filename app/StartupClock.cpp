#include "app/StartupClock.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The process's start: now, less the CPU time it has already used. Before the
// first initialiser that time is the exec and the dynamic loader (mapping and
// relocating the shared libraries), which wait on nothing, so it is their
// wall time too. A page in the browser counts from the module's first
// initialiser, as there is no process before it.
Clock::time_point ProcessStart() {
  const Clock::time_point now = Clock::now();
#ifndef __EMSCRIPTEN__
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0)
    return now - std::chrono::seconds(used.tv_sec) - std::chrono::nanoseconds(used.tv_nsec);
#endif
  return now;
}

Clock::time_point& StartTime() {
  static Clock::time_point start = ProcessStart();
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

void StartupClock::WatchForMain(std::function<void()> reached) {
  if (mainHook) return;
  mainHook = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::EndOfFrame, [reached = std::move(reached)] {
    if (game::GameStateMgr::Instance().curState != game::GameState::Main) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", MillisecondsSinceStart());
    engine::Log::Info(std::string("runner: Main reached ") + text + " ms after the start");
    const auto then = reached;  // the hook, and reached with it, goes now
    engine::FrameLoop::Get().RemoveHook(mainHook);
    if (then) then();
  });
}

}  // namespace app
