// The level manager on the committed templates: which template and ending a
// level number gets, the state right after a load, the recolouring at a gate,
// the stairs and the end scenery, and closing a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/EndFollowProxy.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Pool.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScreensRecorder.h"
#include "tests/support/TempAssets.h"

namespace game {
namespace {


// Checks the level manager from outside: each test stores a level number, lets the manager build
// that template, then sends gate messages or calls the manager directly and reads its public
// fields. The managers are singletons that outlive a test, so SetUp points them at fresh scene
// objects and TearDown unhooks them again. Animated results are read only after enough frames have
// been ticked by hand.
class LevelMgrTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    // The reset has to come before the objects below are created, because they must still be in
    // the scene when the test runs.
    engine::test::ResetScene();
    settings = engine::GameObject::Create("RenderSettings")->AddComponent<engine::RenderSettings>();
    settings->skyMaterial = "Material/tiankong";
    endView = engine::GameObject::Create("EndView");
    endView->AddComponent<EndFollowProxy>();
    // PlayerMgr outlives the test, so this pointer is set again each time; otherwise it would
    // still refer to the previous test's end view.
    PlayerMgr::Instance().scene.endFollow = endView->GetComponent<EndFollowProxy>();
    // The bonus test changes this flag and does not put it back, so every test starts from the
    // demon side.
    PlayerMgr::Instance().run.nextIsGod = false;
    // The result screen and the HUD are not under test: state switches open nothing.
    GameStateMgr::Instance().SetScreens(std::make_unique<test::ScreensRecorder>());
    // From here on the manager hears ChangeLevelType, which is how the gate tests reach it.
    // ClearMsg in TearDown is the counterpart.
    LevelMgr::Instance().InitMsg();
  }
  void TearDown() override {
    // The manager stops listening first, so no message can reach it while the screens and the
    // scene are being taken down.
    LevelMgr::Instance().ClearMsg();
    GameStateMgr::Instance().SetScreens(nullptr);
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }

  // Stores the level number and builds it the way start-up does.
  static LevelMgr& Load(int level) {
    // The number must be stored before InitData, which reads it from the save. The returned
    // reference is always the same singleton, so a second Load in a loop changes the level behind
    // any reference taken earlier.
    LocalSave::SetInt(save_key::LEVEL, level);
    LevelMgr::Instance().InitData();
    return LevelMgr::Instance();
  }
  // Time moves only through this helper. At the default step 7 frames make 0.35 s and 52 frames
  // make 2.6 s.
  static void Frames(int count, float dt = 0.05f) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(dt);
  }

  // A missing sky gives an empty name, so a test fails on the comparison instead of dereferencing
  // null.
  static std::string SkyName() {
    auto sky = engine::RenderSettings::Skybox();
    return sky ? sky->name : "";
  }
  // Covers both a null renderer and a renderer without a material; either gives an empty name.
  static std::string MaterialName(engine::MeshRenderer* renderer) {
    auto material = renderer ? renderer->GetMaterial() : nullptr;
    return material ? material->name : "";
  }
  // Null counts as not shown, so a false answer does not prove that the object exists. Only the
  // object's own flag is read, not those of its parents.
  static bool Shown(engine::GameObject* object) { return object && object->ActiveSelf(); }
  static bool Shown(engine::Transform* t) { return t && t->GetGameObject()->ActiveSelf(); }

  // Both objects belong to the scene and are valid from SetUp to the next scene reset; the last
  // test destroys the end view even earlier.
  engine::RenderSettings* settings = nullptr;
  engine::GameObject* endView = nullptr;
};

// Uses plain TEST because the three functions are static and need neither a save nor a scene.
TEST(LevelNumbering, FiftyTemplatesRepeatAndEveryFifthLevelIsABonusLevel) {
  struct Case {
    int level;
    int templateNumber;
    bool bonus;
  };
  // The rows sit on both sides of each wrap. Level 50 must give template 50 and not 0, and 51
  // starts again at 1; likewise (100 - 1) % 50 + 1 = 50 and (251 - 1) % 50 + 1 = 1.
  const Case cases[] = {{1, 1, false},   {4, 4, false},   {5, 5, true},    {49, 49, false}, {50, 50, true},
                        {51, 1, false},  {55, 5, true},   {99, 49, false}, {100, 50, true}, {101, 1, false},
                        {250, 50, true}, {251, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelMgr::TemplateNumber(c.level), c.templateNumber) << "level " << c.level;
    EXPECT_EQ(LevelMgr::IsBonusLevel(c.level), c.bonus) << "level " << c.level;
    EXPECT_EQ(LevelMgr::TemplatePath(c.level), "Level/Level_" + std::to_string(c.templateNumber)) << c.level;
  }
}

TEST_F(LevelMgrTest, TheStoredLevelPicksTheTemplateAndTheEnding) {
  struct Case {
    int level;
    const char* instance;
    bool bonus;
  };
  // Normal and bonus levels alternate on one manager, so each load must also undo the previous
  // kind: the stairs are filled, emptied and filled again. Level 51 reuses the first template
  // while Level() still reports 51.
  const Case cases[] = {{1, "Level_1(Clone)", false},
                        {5, "Level_5(Clone)", true},
                        {50, "Level_50(Clone)", true},
                        {51, "Level_1(Clone)", false},
                        {55, "Level_5(Clone)", true}};
  for (const Case& c : cases) {
    LevelMgr& level = Load(c.level);
    // Stops here if nothing was built, since the next line dereferences the level.
    ASSERT_TRUE(level.goLevel) << c.level;
    EXPECT_EQ(level.goLevel->Name(), c.instance) << c.level;
    EXPECT_EQ(level.isBonus, c.bonus) << c.level;
    EXPECT_EQ(level.Level(), c.level);
    // The bonus ending has its own start mark; the stairs belong to normal levels only.
    EXPECT_NE(level.GetStartPos(), nullptr) << c.level;
    EXPECT_EQ(level.heavenStairs.empty(), c.bonus) << c.level;
    EXPECT_EQ(endView->ActiveSelf(), !c.bonus) << "the end view shows on normal levels only, level " << c.level;
  }
}

TEST_F(LevelMgrTest, AStoredLevelBelowOneStartsAtLevelOne) {
  // Zero is the nearest value below the limit and -7 one further off; both end at level 1.
  for (int stored : {0, -7}) {
    // The capture must exist before Load, because the message is written while the level is being
    // built.
    engine::LogCapture log;
    LevelMgr& level = Load(stored);
    EXPECT_EQ(level.Level(), 1);
    EXPECT_FALSE(level.isBonus);
    EXPECT_EQ(level.goLevel->Name(), "Level_1(Clone)");
    EXPECT_TRUE(log.Contains("LevelMgr: stored level " + std::to_string(stored) + " is below 1, playing level 1"));
  }
}

TEST_F(LevelMgrTest, ANewLevelHidesItsEndSceneryAndShrinksEveryStep) {
  LevelMgr& level = Load(2);
  // Without these minimum sizes the loops at the end would pass on empty lists.
  ASSERT_GE(level.heavenStairs.size(), 10u);
  ASSERT_GE(level.hellStairs.size(), 10u);
  EXPECT_FALSE(Shown(level.goHeaven));
  EXPECT_FALSE(Shown(level.goHell));
  EXPECT_FALSE(Shown(level.trDoor));
  EXPECT_FALSE(Shown(level.trGod));
  EXPECT_FALSE(Shown(level.trDemon));
  EXPECT_FALSE(Shown(level.goCloud));
  EXPECT_EQ(SkyName(), "tiankong");
  EXPECT_EQ(level.targetType, TargetPlayerType::Human);
  EXPECT_FALSE(level.isChange);

  // The scales are read only after this wait, which gives a gradual shrink time to finish.
  Frames(7);  // 0.35 s
  for (engine::GameObject* step : level.heavenStairs) EXPECT_EQ(step->GetTransform()->LocalScale(), engine::Vec3(0));
  for (engine::GameObject* step : level.hellStairs) EXPECT_EQ(step->GetTransform()->LocalScale(), engine::Vec3(0));
}

TEST_F(LevelMgrTest, AGateRecoloursTheTrackOnceForTheSideItPicks) {
  struct Case {
    TargetPlayerType gate;
    bool angel;  // anything but Angel counts as the demon side
  };
  // The Human row shows that the two effects are separate: the track takes the demon colours, yet
  // targetType keeps the value that was sent.
  const Case cases[] = {{TargetPlayerType::Angel, true}, {TargetPlayerType::Demon, false},
                        {TargetPlayerType::Human, false}};
  for (const Case& c : cases) {
    // A fresh load per row is needed, since a level that has already passed a gate ignores the
    // next one.
    LevelMgr& level = Load(1);
    ASSERT_FALSE(level.items.empty());
    ASSERT_FALSE(level.poolList.empty());
    ASSERT_FALSE(level.cloudRendererList.empty());
    ASSERT_NE(level.psGlow, nullptr);
    ASSERT_EQ(level.doors.size(), 2u);

    Send::SendMsg(SendType::ChangeLevelType, MakePayload(c.gate));

    EXPECT_EQ(level.targetType, c.gate);
    EXPECT_TRUE(level.isChange);
    // Angel keeps the defaults and the other side swaps them. After a Demon gate an item with
    // default Angel is Demon, and one with default Demon is Angel.
    for (Item* item : level.items) {
      const ItemType opposite = item->defaultType == ItemType::Angel ? ItemType::Demon : ItemType::Angel;
      EXPECT_EQ(item->type, c.angel ? item->defaultType : opposite);
    }
    // Unlike items and pools, coins are not swapped against a default: all of them take the side
    // of the gate.
    for (Coin* coin : level.coins) EXPECT_EQ(coin->CoinType, c.angel ? CoinType::Angel : CoinType::Demon);
    for (Pool* pool : level.poolList) {
      const TargetPlayerType opposite =
          pool->DefaultType == TargetPlayerType::Angel ? TargetPlayerType::Demon : TargetPlayerType::Angel;
      EXPECT_EQ(pool->Type, c.angel ? pool->DefaultType : opposite);
    }
    // Both gates vanish, not just the one that was passed.
    for (Door* door : level.doors) EXPECT_FALSE(door->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SkyName(), c.angel ? "tiankong" : "tiankong_hong");
    EXPECT_EQ(MaterialName(level.matCloud), c.angel ? "yunhai" : "yunhai 1");
    for (engine::MeshRenderer* piece : level.cloudRendererList)
      EXPECT_EQ(MaterialName(piece), c.angel ? "yun 1" : "hei yun");
    EXPECT_EQ(level.psGlow->startColor, ToolMgr::HexToColor(c.angel ? "FFFFFF" : "000000"));

    // The second gate of the same attempt changes nothing.
    const TargetPlayerType other = c.angel ? TargetPlayerType::Demon : TargetPlayerType::Angel;
    // The other side is sent on purpose, so a second recolouring would show up in both the target
    // type and the sky.
    Send::SendMsg(SendType::ChangeLevelType, MakePayload(other));
    EXPECT_EQ(level.targetType, c.gate);
    EXPECT_EQ(SkyName(), c.angel ? "tiankong" : "tiankong_hong");
  }
}

TEST_F(LevelMgrTest, ALevelWithoutTheCloudRoadRecoloursOnlySkyAndCloudSea) {
  LevelMgr& level = Load(11);  // generated without "Dixing/Yunlu"
  // Pins the premise of the test: if this template ever gains a cloud road, the test stops here
  // instead of checking the wrong case.
  ASSERT_EQ(level.goLevel->GetTransform()->Find("Dixing/Yunlu"), nullptr);
  EXPECT_EQ(level.psGlow, nullptr);
  EXPECT_TRUE(level.cloudRendererList.empty());
  // With no glow and no road pieces the handler must skip both and still reach the sky and the
  // cloud sea.
  Send::SendMsg(SendType::ChangeLevelType, MakePayload(TargetPlayerType::Demon));
  EXPECT_EQ(SkyName(), "tiankong_hong");
  EXPECT_EQ(MaterialName(level.matCloud), "yunhai 1");
}

TEST_F(LevelMgrTest, AnotherAttemptReopensTheGatesAndKeepsTheColours) {
  LevelMgr& level = Load(1);
  Send::SendMsg(SendType::ChangeLevelType, MakePayload(TargetPlayerType::Demon));
  // Puts one item into the state of a used one, hidden and complete, so that Reset has both flags
  // to undo.
  level.items.front()->GetGameObject()->SetActive(false);
  level.items.front()->isComplete = true;

  level.Reset();

  EXPECT_FALSE(level.isChange);
  EXPECT_EQ(level.targetType, TargetPlayerType::Human);
  for (Door* door : level.doors) EXPECT_TRUE(door->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(level.items.front()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(level.items.front()->isComplete);
  EXPECT_EQ(SkyName(), "tiankong_hong") << "colours stay until a gate is passed again";
  // Shows that Reset really cleared the once-only guard: this gate is accepted and turns the sky
  // back.
  Send::SendMsg(SendType::ChangeLevelType, MakePayload(TargetPlayerType::Angel));
  EXPECT_EQ(SkyName(), "tiankong");
}

TEST_F(LevelMgrTest, TheStairsGrowAsFarAsTheirShareAndProgress) {
  struct Case {
    float max, value;
    size_t shown;  // of 12 steps
  };
  // The count is 12 * max * value with value held between 0 and 1: 12 * 0.5 * 0.5 = 3, while a
  // value of 2 acts as 1 and gives 12, and -1 acts as 0. The counts go up and down between rows,
  // so steps must shrink as well as grow.
  const Case cases[] = {{0.5f, 0.5f, 3}, {1, 2, 12}, {1, 0, 0}, {0.5f, 1, 6}, {1, -1, 0}, {0.25f, 1, 3}};
  LevelMgr& level = Load(2);
  // The table is worked out for 12 steps, but templates may have as few as 10, so the choice of
  // level matters here.
  ASSERT_EQ(level.heavenStairs.size(), 12u);
  ASSERT_EQ(level.hellStairs.size(), 12u);
  for (const Case& c : cases) {
    level.ChangeHeavenRoad(c.max, c.value);
    level.ChangeHellRoad(c.max, c.value);
    // Both roads change during the same 0.35 s, and each row must settle before the next one
    // starts.
    Frames(7);
    for (size_t i = 0; i < 12; ++i) {
      const bool grown = i < c.shown;
      EXPECT_EQ(level.heavenStairs[i]->GetTransform()->LocalScale(), engine::Vec3(grown ? 1.0f : 0.0f))
          << "heaven step " << i << " at " << c.max << ", " << c.value;
      // A grown hell step is twice as large in y and z, so the two roads need different full
      // scales.
      EXPECT_EQ(level.hellStairs[i]->GetTransform()->LocalScale(), grown ? engine::Vec3(1, 2, 2) : engine::Vec3(0))
          << "hell step " << i << " at " << c.max << ", " << c.value;
    }
  }
  // These return the number of steps as a float, by the same rule: 12 * 0.5 * 0.5 = 3, and a value
  // of 7 is cut to 1, giving 12.
  EXPECT_FLOAT_EQ(level.GetHeavenValue(0.5f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(level.GetHellValue(1, 7), 12.0f);
}

TEST_F(LevelMgrTest, TheEndSceneryShowsOneRoadAndItsGateOpensOnItsFigure) {
  LevelMgr& level = Load(3);
  // Both directions are tried in turn, so showing one road must also hide the other; the cloud
  // goes with heaven.
  level.ChangeEnd(true);
  EXPECT_TRUE(Shown(level.goHeaven));
  EXPECT_TRUE(Shown(level.goCloud));
  EXPECT_FALSE(Shown(level.goHell));
  level.ChangeEnd(false);
  EXPECT_FALSE(Shown(level.goHeaven));
  EXPECT_FALSE(Shown(level.goCloud));
  EXPECT_TRUE(Shown(level.goHell));

  // The god's move is checked relative to where it stood, so its place is read before OpenDoor
  // starts the move.
  const engine::Vec3 godStart = level.trGod->LocalPosition();
  level.ChangeEnd(true);
  level.OpenDoor(true);
  EXPECT_TRUE(Shown(level.trGod));
  // After 0.5 s the gate must already be in its open state, well before the figure has arrived.
  Frames(10);
  EXPECT_EQ(level.animAngelDoor->CurrentStateName(), "Open");
  Frames(42);  // past 2.4 s
  EXPECT_NEAR(level.trGod->LocalPosition().z, godStart.z + 35, 1e-3);
  auto* god = level.trGod->Find("God")->GetGameObject()->GetComponent<engine::Animator>();
  EXPECT_EQ(god->CurrentStateName(), "Show");

  level.ChangeEnd(false);
  level.OpenDoor(false);
  // Counted from the OpenDoor call this is 2.6 s, the same total as the 10 + 42 frames above.
  Frames(52);
  EXPECT_EQ(level.animDemonDoor->CurrentStateName(), "Open");
  // The demon ends at a fixed local place, whereas the god moves 35 along z from its start.
  const engine::Vec3 demonAt = level.trDemon->LocalPosition();
  EXPECT_NEAR(demonAt.y, -38.64f, 1e-3);
  EXPECT_NEAR(demonAt.z, -4.63f, 1e-3);
  auto* demon = level.trDemon->Find("emo_666")->GetGameObject()->GetComponent<engine::Animator>();
  EXPECT_EQ(demon->CurrentStateName(), "Show");

  level.CloseDoor();
  EXPECT_FALSE(Shown(level.trDoor));
}

TEST_F(LevelMgrTest, ABonusLevelTakesTheSideThePreviousLevelEndedOn) {
  struct Case {
    bool nextIsGod;
    const char* sky;
    const char* fog;
    float fogEnd;
    CoinType coins;
  };
  const Case cases[] = {{true, "tiankong", "D0FAFF", 31.9f, CoinType::Angel},
                        {false, "tiankong_hong", "FF6842", 58.2f, CoinType::Demon}};
  for (const Case& c : cases) {
    // Must be set before Load: a bonus level has no gate, so its side is settled during the load.
    PlayerMgr::Instance().run.nextIsGod = c.nextIsGod;
    LevelMgr& level = Load(10);
    ASSERT_TRUE(level.isBonus);
    EXPECT_EQ(Shown(level.goGod), c.nextIsGod);
    EXPECT_EQ(Shown(level.goDemon), !c.nextIsGod);
    ASSERT_FALSE(level.coins.empty());
    for (Coin* coin : level.coins) EXPECT_EQ(coin->CoinType, c.coins);
    EXPECT_EQ(SkyName(), c.sky);
    EXPECT_EQ(MaterialName(level.matCloud), c.nextIsGod ? "yunhai" : "yunhai 1");
    EXPECT_TRUE(settings->fog);
    // Fog colour and far end depend on the side; the near end is 24.1 for both.
    EXPECT_EQ(settings->fogColour, ToolMgr::HexToColor(c.fog));
    EXPECT_FLOAT_EQ(settings->fogStart, 24.1f);
    EXPECT_FLOAT_EQ(settings->fogEnd, c.fogEnd);
    EXPECT_EQ(level.GetBonusEndCamera(), level.trCamera3);
  }
}

TEST_F(LevelMgrTest, ClosingALevelRaisesTheNumberOnlyWhenItIsWon) {
  // Starts recording before either ending, so it can prove that failing sends no completion
  // message.
  test::BusRecorder completions({SendType::LevelComplete});
  LevelMgr& level = Load(7);

  level.LevelFail();
  EXPECT_EQ(level.Level(), 7);
  EXPECT_EQ(LocalSave::GetInt(save_key::LEVEL, 0), 7);
  EXPECT_EQ(completions.Count(SendType::LevelComplete), 0);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);

  // The failure left the state at GameOver. Going back to Battle makes the later GameOver check
  // prove that LevelComplete switches the state itself.
  GameStateMgr::Instance().curState = GameState::Battle;
  level.LevelComplete();
  EXPECT_EQ(level.Level(), 8);
  EXPECT_EQ(completions.Count(SendType::LevelComplete), 1);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
  Restart();
  EXPECT_EQ(LocalSave::GetInt(save_key::LEVEL, 0), 8);
}

TEST_F(LevelMgrTest, AMissingTemplateLeavesNoLevelAndSafeAnswers) {
  LevelMgr& level = Load(3);
  // A real level is loaded first, so the empty lists below show that the failed load cleared the
  // old content.
  ASSERT_FALSE(level.items.empty());
  {
    ::test::TempAssets empty;  // no templates at all
    engine::LogCapture log;
    // LoadLevel keeps the number 3, which is why the log names Level_3.
    level.LoadLevel();
    EXPECT_FALSE(level.goLevel);
    EXPECT_TRUE(level.items.empty());
    EXPECT_TRUE(level.coins.empty());
    EXPECT_TRUE(level.heavenStairs.empty());
    EXPECT_EQ(level.GetStartPos(), nullptr);
    EXPECT_EQ(level.GetStartPosZ(), 0.0f);
    EXPECT_EQ(level.GetCamera(true), nullptr);
    // These calls have no result to compare; they and the message below must simply get through
    // without a level.
    level.ChangeHeavenRoad(1, 1);
    level.ChangeEnd(true);
    level.OpenDoor(false);
    Send::SendMsg(SendType::ChangeLevelType, MakePayload(TargetPlayerType::Angel));
    EXPECT_TRUE(log.Contains("Failed Load_UIPrefab from Prefab/Level/Level_3"));
  }
}

// The end view belongs to the start-up scene, which can be torn down while the
// manager lives on (a scene switch, a fresh world in a benchmark).
TEST_F(LevelMgrTest, ALevelBuiltAfterTheEndViewIsGoneLeavesItAlone) {
  LevelMgr& level = Load(2);
  // Confirms that the first load did pick up the end view; otherwise the later check would prove
  // nothing.
  ASSERT_TRUE(level.endFollow);
  engine::GameObject::Destroy(endView);
  // Carries the destruction out now, so the end view is gone before the next load rather than at
  // some later frame.
  engine::World::Get().FlushDestroyed();
  level.LoadLevel();
  EXPECT_FALSE(level.endFollow);
  EXPECT_TRUE(level.goLevel);
}

}  // namespace
}  // namespace game
