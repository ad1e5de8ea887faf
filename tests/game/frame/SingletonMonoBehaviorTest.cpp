// Scene-component singletons: found, made, and never two.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/frame/CoDelegator.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using FrameSceneTest = engine::test::SceneFixture;

// The second request must return the same component, and the search through the scene confirms
// that only one was made.
TEST_F(FrameSceneTest, AMissingSceneSingletonIsMadeOnAnObjectNamedAfterItsType) {
  CoDelegator* made = CoDelegator::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject()->Name(), "CoDelegator");
  EXPECT_EQ(CoDelegator::Instance(), made);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<CoDelegator>().size(), 1u);
}

// A component placed in the scene is adopted by Instance(). The later one logs a warning and marks
// its whole game object for destruction, not just itself, so a singleton should not be put on an
// object that must survive.
TEST_F(FrameSceneTest, AnExistingSceneSingletonIsFoundAndASecondOneDestroysItself) {
  auto* first = engine::GameObject::Create("Launch")->AddComponent<CoDelegator>();
  EXPECT_EQ(CoDelegator::Instance(), first);

  engine::LogCapture log;
  auto* other = engine::GameObject::Create("Other");
  other->AddComponent<CoDelegator>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has instance destory CoDelegator"));
  EXPECT_TRUE(other->IsDestroying());
  // Lets the pending destroy finish, to show that the first instance stays in place afterwards.
  Frames(1);
  EXPECT_EQ(CoDelegator::Instance(), first);
}

// Instance() must not hand out a component that has been destroyed. After the frame completes the
// destroy, the next request gives a live one.
TEST_F(FrameSceneTest, ADestroyedSceneSingletonIsReplacedOnTheNextRequest) {
  CoDelegator* made = CoDelegator::Instance();
  engine::GameObject::Destroy(made->GetGameObject());
  Frames(1);
  CoDelegator* again = CoDelegator::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
}

}  // namespace
}  // namespace game
