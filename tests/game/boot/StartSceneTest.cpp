// The start-up scene as the game loads it: its roots, the SDK bundle's among
// them, and the run from the loading screen to the main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/ZentorSDKBundleBehaviour.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/frame/SoundMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

namespace game {
namespace {

// Loads the real start-up scene and checks it twice: once as it stands right after loading, and
// once after ticking the frame loop until the game state reaches Main. The tests work on the live
// singletons and the global world rather than on doubles, so a broken scene file, a missing asset
// or a failing manager shows up here. Loading has to come first in each test, since the lookups
// and the state changes depend on the objects it creates. TearDown empties the world so that the
// next test does not find the objects of the last one.
class StartSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::World::Get().Clear(); }
  // Gives up after 600 ticks of 1/60 s, which is 10 s of game time, and returns normally either
  // way. A caller must therefore check the state itself.
  static void RunUntilMain() {
    for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i)
      engine::FrameLoop::Get().Tick(1.0f / 60);
  }
};

TEST_F(StartSceneTest, TheSceneHoldsTheStartUpObjectTheWindowRootTheCameraAndTheLight) {
  // ASSERT is used wherever later lines dereference the result, so a missing object ends the test
  // instead of crashing it.
  ASSERT_TRUE(engine::Scenes::Load("Scene/Launch"));
  engine::GameObject* launch = engine::GameObject::Find("Launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_NE(launch->GetComponent<Launch>(), nullptr);
  // The singleton must be the very component in the scene, not a second instance made elsewhere.
  EXPECT_EQ(Launch::Instance(), launch->GetComponent<Launch>());
  EXPECT_EQ(CoDelegator::Instance()->GetGameObject(), launch);
  EXPECT_EQ(SoundMgr::Instance()->GetGameObject(), launch);
  EXPECT_TRUE(launch->KeptAcrossLoads());

  ASSERT_NE(UIRootTwoD::Instance(), nullptr);
  for (auto name : UIRootTwoD::CANVAS_NAMES)
    EXPECT_NE(UIRootTwoD::Instance()->GetTransform()->Find(name), nullptr) << name;

  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Name(), "Main Camera");
  ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_EQ(camera->GetComponent<engine::Camera>()->fieldOfView, 60);
  EXPECT_NE(engine::GameObject::FindObjectOfType<engine::Light>(), nullptr);
  ASSERT_NE(engine::RenderSettings::Active(), nullptr);
  EXPECT_TRUE(engine::RenderSettings::Active()->fog);
  // The setting is only a path, so the next check makes sure that a material really exists under
  // it.
  EXPECT_EQ(engine::RenderSettings::Active()->skyMaterial, "Material/tiankong");
  EXPECT_TRUE(engine::Resources::Exists("Material/tiankong", engine::ResourceKind::Material));

  engine::GameObject* bundle = engine::GameObject::Find("ZentorSDKBundle");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->GetTransform()->Parent(), nullptr);  // the bundle insists on the root
  EXPECT_EQ(Zentor::Bundles::Internal::ZentorSDKBundleBehaviour::Instance(),
            bundle->GetComponent<Zentor::Bundles::Internal::ZentorSDKBundleBehaviour>());
}

TEST_F(StartSceneTest, StartUpOpensTheLoadingScreenThenEndsOnTheMainScreen) {
  // Created before the load so that errors logged while the scene is being built count too.
  engine::LogCapture log;
  ASSERT_TRUE(engine::Scenes::Load("Scene/Launch"));
  // A single tick must be enough to show the loading screen; RunUntilMain would run past that
  // state unnoticed.
  engine::FrameLoop::Get().Tick(1.0f / 60);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  RunUntilMain();
  ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);

  auto& open = WindowMgr::Instance().openList;
  EXPECT_NE(std::find(open.begin(), open.end(), "MainWindow"), open.end());
  // Reaching Main is not enough: the loading window must also have left the open list.
  EXPECT_EQ(std::find(open.begin(), open.end(), "LoadingWindow"), open.end());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Launch: GameStateMgr.SwitchState(Main)"));
  // Only errors fail the test; lines of other levels may appear.
  for (const auto& line : log.Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game
