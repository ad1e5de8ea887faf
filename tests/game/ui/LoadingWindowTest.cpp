// The loading screen's bar: it follows the share of tables loaded, rising
// smoothly and never ahead of the load.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/LoadingWindow.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Each of the four tables counts for a quarter of the bar once its map holds an entry.
class LoadingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::test::ResetScene();
    engine::ui::EventSystem::Get().Reset();
    engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
    // The maps are static and keep what other tests loaded, so they are emptied to start the bar
    // at zero.
    RefSign::cacheMap.clear();
    RefShop::cacheMap.clear();
    RefTask::cacheMap.clear();
    RefSpin::cacheMap.clear();
  }
  void TearDown() override {
    engine::ui::EventSystem::Get().Reset();
    engine::test::ResetScene();
  }
  static void Frames(int count) {
    // One tick is 0.05 seconds, so twenty frames make one second.
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(0.05f);
  }
};

TEST_F(LoadingWindowTest, TheBarRisesWithEachLoadedTableAndNeverAheadOfIt) {
  // Static because the maps are given only the addresses, which stay there after the test ends.
  static RefSign sign;
  static RefShop shop;
  static RefTask task;
  static RefSpin spin;
  WindowMgr::Instance().OpenWindow<LoadingWindow>();
  LoadingWindow* win = LoadingWindow::Instance();
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->imgFill, nullptr);
  // Half a second with empty maps: time alone must not move the bar.
  Frames(10);
  EXPECT_EQ(win->imgFill->fillAmount, 0.0f) << "nothing loaded yet";

  const std::function<void()> loads[] = {
      [] { RefSign::cacheMap.Insert(1, &sign); }, [] { RefShop::cacheMap.Insert(1, &shop); },
      [] { RefTask::cacheMap.Insert(1, &task); }, [] { RefSpin::cacheMap.Insert(1, &spin); }};
  float expected = 0;
  for (const auto& load : loads) {
    load();
    expected += 0.25f;
    Frames(1);
    // For the second table this means strictly between 0.25 and 0.5 after one frame, which rules
    // out both a stalled bar and a jump.
    EXPECT_GT(win->imgFill->fillAmount, expected - 0.25f) << "it moves on the next frame";
    EXPECT_LT(win->imgFill->fillAmount, expected) << "and rises smoothly";
    Frames(20);
    // Within a second the bar has arrived at its share, so the next round starts from a known
    // value.
    EXPECT_FLOAT_EQ(win->imgFill->fillAmount, expected);
  }
}

}  // namespace
}  // namespace game
