// The run in the start-up scene: the runner as the scene holds it, and the
// start-up object stepping it only while the game is in Battle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Send.h"
#include "game/gameplay/BattleMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"

namespace game {
namespace {

// These tests load the launch scene and tick real frames, so the start-up object, and not a test
// driver, steps the runner. SetUp waits for the main screen and takes the runner from the scene;
// the tests then change the game state or send messages and watch the runner.
class PlayerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Scenes::Load("Scene/Launch"));
    // Stops as soon as the main screen is reached. After 600 frames it gives up, and the assertion
    // on the state reports it.
    Seconds(10, [] { return GameStateMgr::Instance().curState == GameState::Main; });
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    runner = engine::GameObject::Find("Player");
    ASSERT_NE(runner, nullptr);
  }
  void TearDown() override { engine::World::Get().Clear(); }
  template <class Done>
  static void Seconds(float seconds, Done done) {
    // The condition is tested before each tick, so nothing runs if it already holds.
    for (int i = 0; i < seconds * 60 && !done(); ++i) engine::FrameLoop::Get().Tick(1.0f / 60);
  }
  static void Seconds(float seconds) {
    Seconds(seconds, [] { return false; });
  }
  float Z() const { return runner->GetTransform()->Position().z; }
  engine::GameObject* runner = nullptr;
};

TEST_F(PlayerRunTest, TheRunnerWaitsAtTheStartAsAKinematicCapsuleFacingForward) {
  auto* body = runner->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_NE(runner->GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_TRUE(runner->CompareTag("Player"));
  EXPECT_EQ(runner->GetTransform()->Position(), engine::Vec3(0, 0, 0));
  EXPECT_NEAR(runner->GetTransform()->Forward().z, 1.0f, 1e-6f);
  EXPECT_EQ(PlayerMgr::Instance().scene.goPlayer.Get(), runner);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
}

TEST_F(PlayerRunTest, TheRunnerWalksOnlyWhileTheGameIsInBattle) {
  Seconds(1);
  EXPECT_EQ(Z(), 0.0f);  // the main screen

  // SwitchState also starts the battle and frees the body. Writing curState directly, as further
  // down, changes only the state that the stepping depends on.
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  EXPECT_FALSE(runner->GetComponent<engine::Rigidbody>()->isKinematic);
  Seconds(1);
  const float walked = Z();
  EXPECT_GT(walked, 1.0f);

  GameStateMgr::Instance().curState = GameState::None;  // the tuning panel freezes the run
  Seconds(1);
  // Exact equality, because not a single step may run while the state is not Battle.
  EXPECT_EQ(Z(), walked);
  GameStateMgr::Instance().curState = GameState::Battle;
  Seconds(1);
  EXPECT_GT(Z(), walked + 1.0f);
}

TEST_F(PlayerRunTest, TheWingsBecomingFullPlayTheTransformationBurstOnceOnTheCharacter) {
  // Counts particle systems whose own object bears the clone's name, so systems on differently
  // named children do not count as further bursts.
  auto bursts = [] {
    std::vector<engine::GameObject*> found;
    for (auto* p : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>())
      if (p->GetGameObject()->Name() == "tianshi_bianshen(Clone)") found.push_back(p->GetGameObject());
    return found;
  };
  auto collect = [](int items) {
    for (int i = 0; i < items; ++i)
      Send::SendMsg(SendType::TransValueChange, MakePayload(ItemType::Angel, ItemParts::Wings));
  };
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  // No frame is ticked after the messages, so the burst must appear while the message is being
  // handled.
  collect(8);
  EXPECT_TRUE(bursts().empty());
  collect(3);  // the ninth fills the wings; the two after it change nothing
  ASSERT_EQ(bursts().size(), 1u);
  // The burst has to hang below the character's view, which is what makes it move along with the
  // runner.
  EXPECT_EQ(bursts()[0]->GetComponentInParent<PlayerView>(), PlayerMgr::Instance().scene.playerView.Get());
}

}  // namespace
}  // namespace game
