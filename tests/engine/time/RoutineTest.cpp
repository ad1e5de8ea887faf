/*
 * Drives coroutines through a small scene one frame at a time and checks when each part of them
 * runs. A routine is started with no owner through Routines or on a component, runs to its first
 * wait inside that call, and is resumed later by the frame loop. Most routines here write to the
 * shared Journal, so the order of its entries shows which code ran in which frame. The tests clear
 * it between phases to compare only what is new. The last test leaves routines aside and counts
 * fixed steps against game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/Journal.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using test::Journal;

class RoutineTest : public test::SceneFixture {
 protected:
  // Ticks until the routine ends; the number of frames it took (or -1 after limit).
  static int FramesUntilDone(RoutineHandle h, int limit = 100) {
    // The tick comes before the check, so 1 means the routine ended in the first frame. A handle
    // that had already ended would give 1 as well, which is why the caller checks IsRunning first.
    for (int i = 1; i <= limit; ++i) {
      FrameLoop::Get().Tick(DT);
      if (!h.IsRunning()) return i;
    }
    return -1;
  }
};

struct Runner : Component {};

Routine WaitScaled(float seconds) { co_await WaitForSeconds(seconds); }
Routine WaitReal(float seconds) { co_await WaitForSecondsRealtime(seconds); }

TEST_F(RoutineTest, SecondsOfGameTimeStretchWithTheTimeScaleButRealSecondsDoNot) {
  struct Case {
    const char* name;
    bool realtime;
    float scale;
    int frames;  // of DT each, for a one-second wait
  };
  // Four frames make one second at normal speed, so a frame lasts 0.25 s. At half speed it adds
  // 0.125 s of game time and the wait takes 8 frames; at double speed it adds 0.5 s and takes 2.
  const Case cases[] = {
      {"scaled, normal speed", false, 1.0f, 4},
      {"scaled, half speed", false, 0.5f, 8},
      {"scaled, double speed", false, 2.0f, 2},
      {"realtime, half speed", true, 0.5f, 4},
      {"realtime, paused", true, 0.0f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Time::SetTimeScale(c.scale);
    RoutineHandle h = Routines::Start(nullptr, c.realtime ? WaitReal(1) : WaitScaled(1));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(FramesUntilDone(h), c.frames);
  }
  // Paused game time never ends a scaled wait.
  Reset();
  Time::SetTimeScale(0);
  // The wait is shorter than a single frame, so game time moving at all would end it well within
  // the 50 frames.
  RoutineHandle paused = Routines::Start(nullptr, WaitScaled(0.1f));
  Frames(50);
  EXPECT_TRUE(paused.IsRunning());
}

// Only the pointers are kept across the waits, so both variables must outlive the routine.
Routine Steps(int* step, const bool* go) {
  *step = 1;
  co_await NextFrame();
  *step = 2;
  // The lambda reads through the pointer at each check and so sees a flag set after the wait
  // began.
  co_await WaitUntil([go] { return *go; });
  *step = 3;
}

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitAtOnceAndWaitUntilIsCheckedEachFrame) {
  int step = 0;
  bool go = false;
  RoutineHandle h = Routines::Start(nullptr, Steps(&step, &go));
  EXPECT_EQ(step, 1);
  Frames(1);
  EXPECT_EQ(step, 2);
  Frames(3);
  EXPECT_EQ(step, 2);
  go = true;
  EXPECT_EQ(step, 2);  // nothing runs between frames
  Frames(1);
  EXPECT_EQ(step, 3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Routines::Count(), 0);
}

Routine Inner(std::string name) {
  Journal().push_back(name + " begins");
  co_await NextFrame();
  Journal().push_back(name + " ends");
}

Routine Outer() {
  Journal().push_back("outer begins");
  co_await Inner("inner");
  Journal().push_back("outer after inner");
  co_await Inner("second");
  Journal().push_back("outer ends");
}

TEST_F(RoutineTest, ANestedRoutineRunsAsACallAndItsCallerGoesOnInTheSameFrame) {
  RoutineHandle h = Routines::Start(nullptr, Outer());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"outer begins", "inner begins"}));
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inner ends", "outer after inner", "second begins"}));
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"second ends", "outer ends"}));
  EXPECT_FALSE(h.IsRunning());
}

// Writes its name once on starting and once per frame, and never ends by itself. The name is taken
// by value because callers pass a temporary that is gone before the second round.
Routine Ticker(std::string name) {
  for (;;) {
    Journal().push_back(name);
    co_await NextFrame();
  }
}

Routine WaitsFor(RoutineHandle other) {
  co_await WaitFor(other);
  Journal().push_back("waiter woke");
}

TEST_F(RoutineTest, RoutinesStopByHandleOrByNameOfTheirOwner) {
  GameObject* go = GameObject::Create("Owner");
  Runner* a = go->AddComponent<Runner>();
  Runner* b = go->AddComponent<Runner>();
  RoutineHandle byHandle = a->StartCoroutine(Ticker("h"));
  RoutineHandle named = a->StartCoroutine(Ticker("n"), "Blink");
  RoutineHandle sameNameOtherOwner = b->StartCoroutine(Ticker("b"), "Blink");
  // Started without an owner, so stopping the routines of a or b leaves the waiter alone.
  Routines::Start(nullptr, WaitsFor(byHandle));
  Frames(1);
  Journal().clear();

  a->StopCoroutine(byHandle);
  a->StopCoroutine("Blink");
  EXPECT_FALSE(byHandle.IsRunning());
  EXPECT_FALSE(named.IsRunning());
  EXPECT_TRUE(sameNameOtherOwner.IsRunning());
  Frames(1);
  // Being stopped wakes a waiter just as finishing would, and it wakes in the next frame, not
  // inside the stop call.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b", "waiter woke"}));

  b->StopAllCoroutines();
  // The waiter has run to its end by now, so b's ticker was the last one left.
  EXPECT_EQ(Routines::Count(), 0);
  a->StopCoroutine(byHandle);  // stopping twice is harmless
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesWhileAPersistentRunnerKeepsGoing) {
  GameObject* keeper = GameObject::Create("CoDelegator");
  GameObject::DontDestroyOnLoad(keeper);
  Runner* persistent = keeper->AddComponent<Runner>();
  GameObject* level = GameObject::Create("Level");
  GameObject* pickup = GameObject::Create("Pickup", level->GetTransform());
  Runner* local = pickup->AddComponent<Runner>();

  RoutineHandle kept = persistent->StartCoroutine(Ticker("kept"));
  RoutineHandle own = local->StartCoroutine(Ticker("own"));
  // The runner sits on the child, whose own active flag is not touched; the parent's state has to
  // reach it.
  level->SetActive(false);  // the parent goes inactive
  EXPECT_FALSE(own.IsRunning());
  EXPECT_TRUE(kept.IsRunning());
  level->SetActive(true);  // reactivation does not bring it back
  EXPECT_FALSE(own.IsRunning());

  RoutineHandle second = local->StartCoroutine(Ticker("second"));
  World::Get().UnloadScene();  // the level goes, the kept object stays
  EXPECT_FALSE(second.IsRunning());
  Journal().clear();
  Frames(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"kept", "kept"}));

  GameObject::Destroy(keeper);
  Frames(1);
  EXPECT_FALSE(kept.IsRunning());
}

// The clear happens inside the Start call and takes this routine with it. The body still runs on
// to its next wait, from which it is not resumed.
Routine ClearsEverything() {
  Routines::Clear();
  co_await NextFrame();
  Journal().push_back("never");
}

// Takes a pointer because the handle exists only once Start has returned. The first wait gives the
// caller time to store it before it is read here.
Routine StopsItself(RoutineHandle* self) {
  co_await NextFrame();
  Routines::Stop(*self);
  Journal().push_back("after stop, until the next wait");
  co_await NextFrame();
  Journal().push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrEverything) {
  Routines::Start(nullptr, Ticker("other"));
  RoutineHandle h = Routines::Start(nullptr, ClearsEverything());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Routines::Count(), 0);
  RoutineHandle self;
  self = Routines::Start(nullptr, StopsItself(&self));
  // Drops the entry that the other ticker wrote when it started.
  Journal().clear();
  Frames(3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"after stop, until the next wait"}));
  EXPECT_FALSE(self.IsRunning());
}

// Counts its fixed steps and the game time they add up to.
struct StepCounter : Component {
  int steps = 0;
  float time = 0;
  void FixedUpdate() override {
    ++steps;
    // Adds the delta seen inside the step, so the sum comes out right only if that is the fixed
    // step and not the frame's time.
    time += Time::DeltaTime();
  }
};

TEST_F(RoutineTest, FixedStepsFollowGameTimeAndEachLastsTheFullStep) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Reset();
    Time::SetTimeScale(scale);
    auto* counter = GameObject::Create("Body")->AddComponent<StepCounter>();
    Frames(40, 0.05f);  // two seconds of real time
    // Forty frames of 0.05 s are 2 s, and 100 steps in that time make a step 0.02 s; at half speed
    // 1 s passes and 50 steps are due. The tolerances allow for one step still pending at the end.
    EXPECT_NEAR(counter->steps, 100 * scale, 1);
    EXPECT_NEAR(counter->time, 2.0f * scale, 0.021f);  // the game time that passed
  }
}

}  // namespace
