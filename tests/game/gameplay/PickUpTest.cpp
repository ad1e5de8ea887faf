// The track's pick-ups: each is taken once per attempt and only by the running
// character, pays or transforms at once, and gives one light impact per touch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/SoundMgr.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Pool.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/settings/SettingsMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {


// Each test builds its pick-ups with Make and calls OnTriggerEnter by hand, so no physics step has
// to find the overlap and the touching collider is chosen exactly. The runner carries the "Player"
// tag and the bystander does not, which is the difference the pick-ups are tested on. Results are
// read back from the currency, player and reward singletons, the stored save, the haptics counter
// and the silent audio device.
class PickUpTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    runner = engine::GameObject::Create("Player");
    runner->SetTag("Player");
    runner->AddComponent<engine::Rigidbody>()->isKinematic = true;
    runnerCollider = runner->AddComponent<engine::CapsuleCollider>();
    bystander = engine::GameObject::Create("Bystander")->AddComponent<engine::BoxCollider>();
    PlayerMgr::Instance().InitMsg();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the messages first, while the scene still stands, then
    // the scene, then the save.
    PlayerMgr::Instance().ClearMsg();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }
  // A pick-up object with its two looks, a trigger, then the component T.
  template <class T>
  static T* Make(const engine::Vec3& pos = {0, 0.8f, 5}) {
    // The component goes on last, so its two looks, position and trigger are already there when it
    // first runs. The child names must stay "Angel" and "Demon", because Active looks them up by
    // name.
    engine::GameObject* go = engine::GameObject::Create(std::string(TypeNameOf<T>()));
    engine::GameObject::Create("Angel", go->GetTransform());
    engine::GameObject::Create("Demon", go->GetTransform());
    go->GetTransform()->SetPosition(pos);
    go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return go->AddComponent<T>();
  }
  // The counter runs on for the whole process, so only the difference across the body says
  // anything about the body.
  static int Impacts(const std::function<void()>& body) {
    const int before = engine::Haptics::ImpactCount();
    body();
    return engine::Haptics::ImpactCount() - before;
  }
  // The child must exist, since the result of Find is used unchecked. Find also has to return a
  // child that is switched off, because callers ask about both looks and one of them is hidden.
  static bool Active(const engine::Component* c, const char* child) {
    return c->GetTransform()->Find(child)->GetGameObject()->ActiveSelf();
  }

  engine::GameObject* runner = nullptr;
  engine::Collider* runnerCollider = nullptr;
  engine::Collider* bystander = nullptr;
};

TEST_F(PickUpTest, EachPickUpIsTakenOnceAndOnlyByTheRunnerWithItsSound) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // Called only so that the manager exists before the tick that follows.
  SoundMgr::Instance();
  engine::FrameLoop::Get().Tick(0.01f);  // the sound manager makes its sources
  engine::SilentAudioDevice* device = engine::Audio::Silent();
  ASSERT_NE(device, nullptr);
  struct Case {
    const char* name;
    // A factory rather than a ready object, so each pick-up is made inside the loop, after the
    // counters are back at zero.
    std::function<engine::Component*()> make;
    std::function<int()> taken;  // how many times its effect landed
    const char* sound;
  };
  // One angel head adds 0.25 to headValue. Dividing by 0.25 and adding 0.5 before the cast rounds
  // to the nearest count: 0.25 gives 1.5 and so 1, even if the float is slightly off.
  const Case cases[] = {
      {"angel coin", [] { return Make<Coin>(); }, [&] { return currency.angelGoldCache; }, "Sound/Gold"},
      {"demon coin",
       [] {
         Coin* c = Make<Coin>();
         c->ChangeCoinType(CoinType::Demon);
         return c;
       },
       [&] { return currency.demonGoldCache; }, "Sound/Gold"},
      {"angel head", [] { return Make<Item>(); },
       [] { return static_cast<int>(PlayerMgr::Instance().transformation.headValue / 0.25f + 0.5f); },
       "Sound/Sound1001"},
      {"key", [] { return Make<Key>(); }, [] { return LevelRewardMgr::Instance().KeyCount(); }, "Sound/Sound1003"},
  };
  for (const Case& c : cases) {
    // Each row expects a count of exactly 0 and then 1, so what the row before it collected has to
    // go first.
    currency.angelGoldCache = currency.demonGoldCache = 0;
    PlayerMgr::Instance().transformation.headValue = 0;
    LevelRewardMgr::Instance().SetKeyCount(0);
    engine::FrameLoop::Get().Tick(0.2f);  // past the sound manager's repeat guard
    // Cleared after the tick, so that only sounds from this row's touches are counted.
    device->ClearEvents();
    engine::Component* pickUp = c.make();
    // The bystander goes first: its touch must neither take the pick-up nor use up the single
    // taking that the runner is owed.
    pickUp->OnTriggerEnter(*bystander);
    EXPECT_EQ(c.taken(), 0) << c.name << ": taken by something other than the runner";
    EXPECT_TRUE(pickUp->GetGameObject()->ActiveSelf()) << c.name;
    // Both touches fall inside one measurement. The second reaches a pick-up that is already
    // taken, so one impact, one sound and one effect show that it was ignored.
    const int impacts = Impacts([&] {
      pickUp->OnTriggerEnter(*runnerCollider);
      pickUp->OnTriggerEnter(*runnerCollider);
    });
    const auto sounds = device->EventsOf(engine::AudioEventType::OneShot);
    // Fatal on purpose, because front() on an empty list would be undefined.
    ASSERT_FALSE(sounds.empty()) << c.name;
    EXPECT_EQ(sounds.front().clip, c.sound) << c.name;
    EXPECT_EQ(c.taken(), 1) << c.name;
    EXPECT_EQ(impacts, 1) << c.name;
    EXPECT_EQ(sounds.size(), 1u) << c.name;
    EXPECT_FALSE(pickUp->GetGameObject()->ActiveSelf()) << c.name;
  }
}

TEST_F(PickUpTest, ACoinStoresItsSidesGoldAtOnce) {
  // The two totals start apart, so gold paid to the wrong side would show: 10 + 1 is 11 for the
  // angel side, 20 + 1 is 21 for the demon side.
  CurrencyMgr::Instance().SetGold(10);
  CurrencyMgr::Instance().SetDemonGold(20);
  Coin* angel = Make<Coin>();
  Coin* demon = Make<Coin>();
  demon->ChangeCoinType(CoinType::Demon);
  angel->OnTriggerEnter(*runnerCollider);
  demon->OnTriggerEnter(*runnerCollider);
  // No frame is ticked between the touch and this read, so the total must be stored inside
  // OnTriggerEnter itself. The caches count only what was picked up, which is why they are 1.
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 11);
  EXPECT_EQ(LocalSave::GetInt("DemonGold", 0), 21);
  EXPECT_EQ(CurrencyMgr::Instance().angelGoldCache, 1);
  EXPECT_EQ(CurrencyMgr::Instance().demonGoldCache, 1);
}

TEST_F(PickUpTest, AResetPickUpCanBeTakenAgain) {
  Coin* coin = Make<Coin>();
  Item* item = Make<Item>();
  coin->OnTriggerEnter(*runnerCollider);
  item->OnTriggerEnter(*runnerCollider);
  // Reset makes the object available again but takes nothing back, so the second touch adds up:
  // two coins, and 0.25 + 0.25 = 0.5 of the head.
  coin->Reset();
  item->Reset();
  EXPECT_TRUE(coin->GetGameObject()->ActiveSelf());
  coin->OnTriggerEnter(*runnerCollider);
  item->OnTriggerEnter(*runnerCollider);
  EXPECT_EQ(CurrencyMgr::Instance().angelGoldCache, 2);
  EXPECT_FLOAT_EQ(PlayerMgr::Instance().transformation.headValue, 0.5f);
}

TEST_F(PickUpTest, AnObstacleClearsTheTransformationOnEveryTouch) {
  Obstacle* obstacle = Make<Obstacle>();
  PlayerMgr& player = PlayerMgr::Instance();
  // The values are refilled before each touch, so the second pass fails if the obstacle works only
  // once, as a coin does.
  for (int touch = 0; touch < 2; ++touch) {
    player.transformation.balanceValue = 0.7f;
    player.transformation.wingsValue = 0.5f;
    EXPECT_EQ(Impacts([&] { obstacle->OnTriggerEnter(*runnerCollider); }), 1);
    EXPECT_EQ(player.transformation.balanceValue, 0.0f);
    EXPECT_EQ(player.transformation.wingsValue, 0.0f);
  }
}

TEST_F(PickUpTest, OnlyTheFirstGateOfAnAttemptPicksTheLevelType) {
  test::BusRecorder gates({SendType::ChangeLevelType});
  Door* demonGate = Make<Door>();
  demonGate->DoorType = TargetPlayerType::Demon;
  Door* angelGate = Make<Door>();
  angelGate->DoorType = TargetPlayerType::Angel;
  // The demon gate is touched first and the angel gate second. The bystander's touch comes last
  // and must add no third message.
  demonGate->OnTriggerEnter(*runnerCollider);
  angelGate->OnTriggerEnter(*runnerCollider);
  demonGate->OnTriggerEnter(*bystander);
  EXPECT_EQ(gates.messages.size(), 2u);  // the gates send on every touch by the runner
  // The angel gate's message also went out, but the target set by the first gate stands.
  EXPECT_EQ(PlayerMgr::Instance().run.targetType, TargetPlayerType::Demon);
}

TEST_F(PickUpTest, AnItemShowsItsDefaultLookAndTurnsToTheOtherSide) {
  struct Case {
    ItemType defaultType;
    bool isAngel;
    ItemType type;
  };
  // The flag does not name a side: true keeps the default type and false turns to the other one,
  // so a Demon default with true stays Demon.
  const Case cases[] = {{ItemType::Angel, true, ItemType::Angel},
                        {ItemType::Angel, false, ItemType::Demon},
                        {ItemType::Demon, true, ItemType::Demon},
                        {ItemType::Demon, false, ItemType::Angel}};
  for (const Case& c : cases) {
    Item* item = Make<Item>();
    item->defaultType = c.defaultType;
    item->ChangeType(c.isAngel);
    EXPECT_EQ(item->type, c.type);
    EXPECT_EQ(Active(item, "Angel"), c.type == ItemType::Angel);
    EXPECT_EQ(Active(item, "Demon"), c.type == ItemType::Demon);
  }
}

TEST_F(PickUpTest, APoolTurnsToItsDefaultSideOrTheOtherAndRecolours) {
  struct Case {
    TargetPlayerType defaultType;
    bool isAngel;
    TargetPlayerType type;
    engine::Color colour;
  };
  const engine::Color white{1, 1, 1, 1};
  const engine::Color red{0xAB / 255.0f, 0, 0, 1};
  // A false flag turns an Angel default to Demon, and a Demon or Human default to Angel. White
  // goes with Angel alone, so a Human pool that keeps its type is red.
  const Case cases[] = {{TargetPlayerType::Angel, true, TargetPlayerType::Angel, white},
                        {TargetPlayerType::Angel, false, TargetPlayerType::Demon, red},
                        {TargetPlayerType::Demon, false, TargetPlayerType::Angel, white},
                        {TargetPlayerType::Human, false, TargetPlayerType::Angel, white},
                        {TargetPlayerType::Human, true, TargetPlayerType::Human, red}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Pool");
    // Added before the Pool, so the particles are there for it to recolour.
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    Pool* pool = go->AddComponent<Pool>();
    // The test never sets the layer, so the Pool has to put its object there itself.
    EXPECT_EQ(go->Layer(), engine::LayerMask::NameToLayer("Pool"));
    pool->DefaultType = c.defaultType;
    pool->ChangeType(c.isAngel);
    EXPECT_EQ(pool->Type, c.type);
    EXPECT_NEAR(particles->startColor.r, c.colour.r, 1e-3f);
    EXPECT_NEAR(particles->startColor.g, c.colour.g, 1e-3f);
  }
}

TEST_F(PickUpTest, TheWornEffectSkinPicksTheTrailAndNoSkinStillVibrates) {
  struct Case {
    const char* skin;
    ItemType side;
    const char* trail;  // the pooled effect's template; null: none
  };
  const Case cases[] = {{"0", ItemType::Angel, nullptr},
                        {"1", ItemType::Angel, "yumao"},
                        {"2", ItemType::Demon, "guihun"},
                        {"3", ItemType::Demon, "huaban_hong"},
                        {"9", ItemType::Angel, nullptr}};
  for (const Case& c : cases) {
    // A trail left by the row before would still be found by name, so each row starts from an
    // empty scene. That also removes the runner, which is made again here; the bystander is not,
    // so it must not be used in this test.
    engine::test::ResetScene();
    runner = engine::GameObject::Create("Player");
    runner->SetTag("Player");
    runnerCollider = runner->AddComponent<engine::CapsuleCollider>();
    LocalSave::SetString(c.side == ItemType::Angel ? "AngelEffect" : "DemonEffect", c.skin);
    Item* item = Make<Item>();
    item->type = c.side;
    EXPECT_EQ(Impacts([&] { item->OnTriggerEnter(*runnerCollider); }), 1) << c.skin;
    // The null test comes first because std::string cannot be built from a null pointer.
    const bool hasTrail = c.trail && engine::GameObject::Find(std::string(c.trail) + "(Clone)");
    EXPECT_EQ(hasTrail, c.trail != nullptr) << "skin " << c.skin;
  }
}

}  // namespace
}  // namespace game
