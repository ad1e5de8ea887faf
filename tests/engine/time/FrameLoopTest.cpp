// The order of one frame, told by a recording scene in place of the world:
// the loop knows the scene only through its stages.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
