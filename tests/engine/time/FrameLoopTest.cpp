// The order of one frame, told by a recording scene in place of the world:
// the loop knows the scene only through its stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<std::string> journal;

class RecordingStages final : public FrameStages {
 public:
  void RunStarts() override { journal.push_back("starts"); }
  void FixedUpdate() override { journal.push_back("fixed"); }
  void Update() override { journal.push_back("update"); }
  void LateUpdate() override { journal.push_back("late"); }
  void FlushDestroyed() override { journal.push_back("flush"); }
  void EnterComponentCode() override { ++depth; }
  void LeaveComponentCode() override { --depth; }
  int depth = 0;
};

RecordingStages stages;

Routine Note() {
  for (;;) {
    journal.push_back("routine in scope " + std::to_string(stages.depth));
    co_await NextFrame();
  }
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    FrameLoop::Get().Reset();
    FrameLoop::Get().SetStages(&stages);
    for (auto phase : {FrameLoop::Phase::PhysicsStep, FrameLoop::Phase::Tweens, FrameLoop::Phase::Render,
                       FrameLoop::Phase::EndOfFrame})
      hooks.push_back(FrameLoop::Get().AddHook(phase, [phase] {
        static const char* names[] = {"physics", "tweens", "render", "end"};
        journal.push_back(std::string(names[static_cast<int>(phase)]) + " in scope " + std::to_string(stages.depth));
      }));
  }
  void TearDown() override {
    for (int id : hooks) FrameLoop::Get().RemoveHook(id);
    FrameLoop::Get().SetStages(nullptr);
    Routines::Clear();
    journal.clear();
  }
  std::vector<int> hooks;
};

TEST_F(FrameLoopTest, AFrameWalksTheStagesAndHooksInTheirOrderWithHooksAndRoutinesInComponentScope) {
  Routines::Start(nullptr, Note());
  journal.clear();
  FrameLoop::Get().Tick(0.045f);  // two whole fixed steps of 0.02 s
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "starts", "fixed", "physics in scope 1", "fixed", "physics in scope 1", "update",
                         "routine in scope 1", "tweens in scope 1", "late", "render in scope 1", "flush",
                         "end in scope 1"}));
  EXPECT_EQ(stages.depth, 0);
}

TEST_F(FrameLoopTest, WithoutASceneAFrameStillRunsItsHooksAndRoutines) {
  FrameLoop::Get().SetStages(nullptr);
  Routines::Start(nullptr, Note());
  journal.clear();
  FrameLoop::Get().Tick(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"physics in scope 0", "routine in scope 0", "tweens in scope 0",
                                               "render in scope 0", "end in scope 0"}));
}

// Hooks that change the hook list while their phase runs: one added runs from
// the next pass, one removed by an earlier hook still runs in this pass, and
// one that removes itself (as a hook of a dead owner does) is safe to finish.
TEST_F(FrameLoopTest, HooksChangedWhileTheirPhaseRunsTakeEffectFromTheNextPass) {
  FrameLoop& loop = FrameLoop::Get();
  const auto end = FrameLoop::Phase::EndOfFrame;
  int late = 0, removed = 0;
  std::string owned = "still here";
  int self = 0, victim = 0, added = 0;
  const int adder = loop.AddHook(end, [&] {
    journal.push_back("adder");
    if (!added) added = loop.AddHook(end, [&] { ++late; });
  });
  self = loop.AddHook(end, [&, owned] {
    journal.push_back("self " + owned);
    loop.RemoveHook(self);
    journal.push_back("self after " + owned);  // its captures live until it returns
  });
  int remover = loop.AddHook(end, [&] { loop.RemoveHook(victim); });
  victim = loop.AddHook(end, [&] { ++removed; });
  hooks.insert(hooks.end(), {adder, remover, victim});
  const auto endOfFrame = [] {  // what ran after the scene's last stage
    return std::vector<std::string>(std::find(journal.begin(), journal.end(), "flush") + 1, journal.end());
  };

  journal.clear();
  loop.Tick(0.0f);
  EXPECT_EQ(late, 0) << "a hook added in a pass waits for the next";
  EXPECT_EQ(removed, 1) << "a hook removed in a pass still runs in it";
  EXPECT_EQ(endOfFrame(), (std::vector<std::string>{"end in scope 1", "adder", "self still here",
                                                     "self after still here"}));
  journal.clear();
  loop.Tick(0.0f);
  hooks.push_back(added);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(loop.HasHook(self));
  EXPECT_EQ(endOfFrame(), (std::vector<std::string>{"end in scope 1", "adder"}));
}

}  // namespace
}  // namespace engine
