// The routine runner that outlives whoever starts a routine on it.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "game/frame/CoDelegator.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using FrameSceneTest = engine::test::SceneFixture;

// Counts once when it is started and once more on each later frame, without ever ending. The
// pointer must stay valid for as long as the routine runs, so a routine on the delegator has to be
// stopped before the counter goes out of scope.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

TEST_F(FrameSceneTest, RoutinesOnCoDelegatorOutliveTheObjectThatStartedThem) {
  auto* window = engine::GameObject::Create("Window");
  int onDelegator = 0, onWindow = 0;
  CoDelegator::Coroutine(CountFrames(&onDelegator), "count");
  window->AddComponent<engine::Component>()->StartCoroutine(CountFrames(&onWindow));
  window->SetActive(false);  // the window closes
  Frames(3);
  // The first step ran inside StartCoroutine; deactivating the window ended the routine before any
  // frame, so the count stays at 1.
  EXPECT_EQ(onWindow, 1);
  // One step at the start plus three frames.
  EXPECT_EQ(onDelegator, 4);

  CoDelegator::StopCoroutineEx("count");
  Frames(2);
  EXPECT_EQ(onDelegator, 4);
  // The first step runs at once and raises the count from 4 to 5. Stopping by handle then keeps
  // the two frames from adding more.
  engine::RoutineHandle handle = CoDelegator::Coroutine(CountFrames(&onDelegator));
  CoDelegator::StopCoroutineEx(handle);
  Frames(2);
  EXPECT_EQ(onDelegator, 5);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace game
