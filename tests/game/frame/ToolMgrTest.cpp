// The frame tools that run over time: blinking and delayed calls.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/frame/ToolMgr.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using FrameSceneTest = engine::test::SceneFixture;

TEST_F(FrameSceneTest, FlashGoBlinksFlashNumPlusOneTimesAndEndsVisible) {
  auto* go = engine::GameObject::Create("blink");
  ToolMgr::Instance().FlashGo(go, 1);
  EXPECT_FALSE(go->ActiveSelf());
  int hides = 0;
  bool wasActive = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1, 0.01f);
    // A hide is counted on the change from active to inactive between two frames. The object is
    // already hidden when the loop starts, so that first hide is not counted: flashNum 1 gives one
    // here and two in all.
    if (wasActive && !go->ActiveSelf()) ++hides;
    wasActive = go->ActiveSelf();
  }
  EXPECT_EQ(hides, 1);  // the first hide came at once
  EXPECT_TRUE(go->ActiveSelf());
}

TEST_F(FrameSceneTest, FlashGoStopsQuietlyWhenItsObjectIsDestroyed) {
  auto* go = engine::GameObject::Create("blink");
  ToolMgr::Instance().FlashGo(go, 3);
  engine::LogCapture log;
  // Destroyed while its blinking is still under way, so the frames that follow must notice that
  // the object is gone.
  engine::GameObject::Destroy(go);
  Frames(60, 0.01f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FrameSceneTest, DelayCallBackCallsOnceAfterItsDelayAndSurvivesAnEmptyCallback) {
  int calls = 0;
  ToolMgr::Instance().DelayCallBack([&calls] { ++calls; }, 0.1f);
  ToolMgr::Instance().DelayCallBack(nullptr, 0.05f);
  // Five frames reach 0.05 s, ten more 0.15 s, so the 0.1 s delay ends between the two checks.
  Frames(5, 0.01f);
  EXPECT_EQ(calls, 0);
  Frames(10, 0.01f);
  EXPECT_EQ(calls, 1);
  Frames(30, 0.01f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
