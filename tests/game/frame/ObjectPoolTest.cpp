// The pool of instantiated templates and the particle effects that go back to
// it by themselves, on a small assets folder of their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/RecycleParticle.h"
#include "tests/support/TempAssets.h"

namespace game {
namespace {

// Gives each case its own templates, an initialised pool and a way to advance game time. The pool
// is a process-wide instance, so SetUp runs its Init again for each case, and TearDown clears the
// world.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("Prefab/Coin.json", R"({"name": "Coin", "position": [0, 5, 0]})");
    // Has the same name as the first Coin but another folder and tag, so a test can tell from the
    // tag which of the two was loaded.
    Write("Prefab/Other/Coin.json", R"({"name": "Coin", "tag": "Other"})");
    // 1 s of emission and 0.5 s of lifetime: back in the pool 1.5 s after it plays.
    for (const char* name : {"FireworkBlue", "MagicExplosionRed", "MagicExplosionYellow", "yumao", "xingxing",
                             "huaban_hong", "huaban_huang", "bianfu", "guihun"})
      Write(std::string("Prefab/Particles/") + name + ".json",
            R"({"components": [{"type": "ParticleSystem", "fields": {"duration": 1, "startLifetime": 0.5, "loop": false}}]})");
    Write("Prefab/Particles/KeyCollectFX.json", R"({"name": "KeyCollectFX"})");  // no particle system
    ObjectPool::Instance().Init();
  }
  void TearDown() override { engine::World::Get().Clear(); }
  void Write(const std::string& path, const std::string& text) { assets.Write(path, text); }
  // Runs frames of 0.01 s up to the given game time.
  static void RunUntil(float seconds) {
    while (engine::Time::Now() < seconds - 1e-4f) engine::FrameLoop::Get().Tick(0.01f);
  }
  ::test::TempAssets assets;  // the resources root while the case runs
};

// Idle objects are handed out first in, first out. b is returned before a, so b comes back first,
// although a was made first. The idle list is looked up by the instance's name with its "(Clone)"
// suffix, not by the template's name.
TEST_F(ObjectPoolTest, RecycledObjectsComeBackInTheOrderTheyWereReturned) {
  ObjectPool& pool = ObjectPool::Instance();
  engine::GameObject* a = pool.Get("", "Coin", false);
  engine::GameObject* b = pool.Get("", "Coin", false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "Coin(Clone)");
  EXPECT_EQ(b->Name(), "Coin(Clone)");
  EXPECT_EQ(a->GetTransform()->Parent(), pool.PoolTrans());

  pool.Recycle(b, true);
  pool.Recycle(a, true);
  // Giving an object back deactivates it, and handing it out again activates it.
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool.IdleCount("Coin(Clone)"), 2);
  EXPECT_EQ(pool.Get("", "Coin", false), b);
  EXPECT_EQ(pool.Get("", "Coin", false), a);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(pool.IdleCount("Coin(Clone)"), 0);
}

// The last argument of GetGO decides whether a reused object is reset to the origin of its new
// parent. Without the reset its world position is kept through the change of parent.
TEST_F(ObjectPoolTest, AReusedObjectKeepsItsWorldPlacementUnlessReset) {
  ObjectPool& pool = ObjectPool::Instance();
  auto* holder = engine::GameObject::Create("Holder");
  holder->GetTransform()->SetPosition({10, 0, 0});

  engine::GameObject* coin = pool.GetGO("", "Coin", holder->GetTransform(), false);
  EXPECT_EQ(coin->GetTransform()->LocalPosition(), engine::Vec3(0, 5, 0));  // the template's, under the new parent
  EXPECT_EQ(coin->GetTransform()->Position(), engine::Vec3(10, 5, 0));
  pool.Recycle(coin, false);
  EXPECT_EQ(coin->GetTransform()->Parent(), holder->GetTransform());  // not moved back

  auto* other = engine::GameObject::Create("Other");
  other->GetTransform()->SetPosition({0, 0, 3});
  // Getting the same pointer back shows that the idle coin was reused and not built anew. Its
  // world position stays (10, 5, 0), so under a parent at (0, 0, 3) its local position becomes
  // (10, 5, -3).
  EXPECT_EQ(pool.GetGO("", "Coin", other->GetTransform(), false), coin);
  EXPECT_EQ(coin->GetTransform()->Position(), engine::Vec3(10, 5, 0));
  pool.Recycle(coin, true);
  EXPECT_EQ(pool.GetGO("", "Coin", other->GetTransform(), true), coin);
  // With the reset the local position is zero, not the template's (0, 5, 0).
  EXPECT_EQ(coin->GetTransform()->LocalPosition(), engine::Vec3(0));
}

// The first coin is not given back, so the second request must build a new object. It still gets
// the tag "Untagged", which shows that the template already loaded as Coin was used and the one in
// Other was not.
TEST_F(ObjectPoolTest, TemplatesAreKnownByNameAloneWhateverTheFolder) {
  ObjectPool& pool = ObjectPool::Instance();
  EXPECT_EQ(pool.Get("", "Coin", false)->Tag(), "Untagged");
  EXPECT_EQ(pool.Get("Other", "Coin", false)->Tag(), "Untagged");  // the first Coin loaded wins
}

// A missing template gives null, so callers must be ready for it. The logged path is put together
// from the folder and the name.
TEST_F(ObjectPoolTest, AMissingTemplateLogsAndGivesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(ObjectPool::Instance().Get("Level", "Nope", false), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Level/Nope"));
}

// If the second return added another idle entry, two callers could end up holding the same object.
// After a is handed out once, the next request has to build a new one.
TEST_F(ObjectPoolTest, AnObjectGivenBackTwiceIsHandedOutOnce) {
  ObjectPool& pool = ObjectPool::Instance();
  engine::GameObject* a = pool.Get("", "Coin", false);
  pool.Recycle(a, true);
  pool.Recycle(a, true);
  EXPECT_EQ(pool.Get("", "Coin", false), a);
  EXPECT_NE(pool.Get("", "Coin", false), a);
}

// An object recycled in place stays a child of the level and is destroyed along with it, while the
// pool still counts it as idle. Get has to pass over such an entry and make a live object instead.
TEST_F(ObjectPoolTest, AnIdleObjectDestroyedElsewhereIsSkipped) {
  ObjectPool& pool = ObjectPool::Instance();
  auto* level = engine::GameObject::Create("Level");
  engine::GameObject* lent = pool.GetGO("", "Coin", level->GetTransform(), false);
  pool.Recycle(lent, false);  // idle, but still under the level
  engine::GameObject::Destroy(level);
  // A destroy is finished by the frame loop, so one frame has to run before the pool is asked
  // again.
  engine::FrameLoop::Get().Tick(0.01f);
  engine::GameObject* fresh = pool.Get("", "Coin", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsAlive());
}

// The template emits for 1 s and its particles live 0.5 s, so the effect is due back at 1.5 s. The
// checks at 1.45 and 1.55 bracket that moment and leave room for the 0.01 s frames.
TEST_F(ObjectPoolTest, AnEffectPlaysAtItsPlaceAndReturnsAfterDurationPlusLifetime) {
  engine::GameObject* effect = ParticleMgr::Instance().CreateParticle(ParticleType::FireworkBlue, {1, 2, 3});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Name(), "FireworkBlue(Clone)");
  EXPECT_EQ(effect->GetTransform()->Position(), engine::Vec3(1, 2, 3));
  EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying());

  RunUntil(1.45f);
  EXPECT_TRUE(effect->ActiveSelf());
  RunUntil(1.55f);
  EXPECT_FALSE(effect->ActiveSelf());
  // The effect has also been moved back under the pool's own transform, which matters when it was
  // lent to another parent.
  EXPECT_EQ(effect->GetTransform()->Parent(), ObjectPool::Instance().PoolTrans());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("FireworkBlue(Clone)"), 1);
}

// The position is taken relative to the parent: (1, 0, 0) under a parent at (0, 10, 0) gives the
// world position (1, 10, 0). When its time is over the effect leaves the parent, so destroying the
// parent later doesn't take the pooled object with it.
TEST_F(ObjectPoolTest, AnEffectUnderAParentTakesALocalPosition) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({0, 10, 0});
  engine::GameObject* effect =
      ParticleMgr::Instance().CreateParticle(ParticleType::bianfu, parent->GetTransform(), {1, 0, 0});
  EXPECT_EQ(effect->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(effect->GetTransform()->Position(), engine::Vec3(1, 10, 0));
  RunUntil(1.6f);
  EXPECT_EQ(effect->GetTransform()->Parent(), ObjectPool::Instance().PoolTrans());
}

TEST_F(ObjectPoolTest, AnEffectOnAScreenTakesAnAnchoredPosition) {
  auto* panel = engine::GameObject::Create("Panel");
  auto* rect = panel->AddComponent<engine::ui::RectTransform>();
  engine::GameObject* effect = ParticleMgr::Instance().CreateParticle(ParticleType::xingxing, {30, -40}, rect);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform()->Parent(), panel->GetTransform());
  // The two screen coordinates become the local x and y, and z is 0.
  EXPECT_EQ(effect->GetTransform()->LocalPosition(), engine::Vec3(30, -40, 0));
  EXPECT_EQ(ParticleMgr::Instance().CreateParticle(ParticleType::None, {0, 0}, rect), nullptr);
}

// The first play starts at 0 and would end at 1.5, and the second starts at 1.0 and ends at 2.5.
// Both use the same object, so a wait left over from the first play would switch the second off a
// second early. The check at 2.0 falls between the two ends.
TEST_F(ObjectPoolTest, TheWaitOfAnEarlierPlayDoesNotCutALaterOneShort) {
  engine::GameObject* effect = ParticleMgr::Instance().CreateParticle(ParticleType::guihun, {0, 0, 0});
  RunUntil(1.0f);
  effect->GetComponent<RecycleParticle>()->Recycle();  // given back early
  // The same object must come back here, otherwise the case would not test a leftover wait at all.
  EXPECT_EQ(ParticleMgr::Instance().CreateParticle(ParticleType::guihun, {0, 0, 0}), effect);
  RunUntil(2.0f);  // the first play's wait ends at 1.5
  EXPECT_TRUE(effect->ActiveSelf());
  RunUntil(2.55f);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(ObjectPoolTest, NoneSpawnsNothingAndAnEffectWithoutASystemStaysOut) {
  engine::Transform* pool = ObjectPool::Instance().PoolTrans();
  EXPECT_EQ(ParticleMgr::Instance().CreateParticle(ParticleType::None, {0, 0, 0}), nullptr);
  // The pool's transform is passed as the parent so that anything spawned by mistake would show up
  // in the child count below.
  EXPECT_EQ(ParticleMgr::Instance().CreateParticle(ParticleType::None, pool, {0, 0, 0}), nullptr);
  EXPECT_EQ(pool->ChildCount(), 0);

  engine::GameObject* bare = ParticleMgr::Instance().CreateParticle(ParticleType::KeyCollectFX, {4, 0, 0});
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetTransform()->Position(), engine::Vec3(4, 0, 0));
  // The return to the pool is timed from the particle system. This template has none, so the
  // object is still active long after the other effects would have gone back.
  RunUntil(10.0f);
  EXPECT_TRUE(bare->ActiveSelf());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("KeyCollectFX(Clone)"), 0);
}

// Preloaded copies are idle at once, before their effect could have run its course. They are all
// children of the pool, so the child count of nine also shows that no extra copies were made.
TEST_F(ObjectPoolTest, PreloadLeavesOneIdleCopyOfEachWarmEffect) {
  ParticleMgr::Instance().PreLoadPrefab();
  for (ParticleType type : PRELOADED_PARTICLES)
    EXPECT_EQ(ObjectPool::Instance().IdleCount(ParticleTypeName(type) + "(Clone)"), 1) << ParticleTypeName(type);
  EXPECT_EQ(ObjectPool::Instance().PoolTrans()->ChildCount(), 9);
  // Goes past the 1.5 s at which a played effect returns. A wait that ended on an object already
  // idle must not add it a second time.
  RunUntil(2.0f);  // their own waits end without doubling them
  EXPECT_EQ(ObjectPool::Instance().IdleCount("yumao(Clone)"), 1);
  engine::GameObject* first = ParticleMgr::Instance().CreateParticle(ParticleType::yumao, {0, 0, 0});
  // Only one copy was idle, so the second request must make a new object instead of sharing the
  // first.
  EXPECT_NE(ParticleMgr::Instance().CreateParticle(ParticleType::yumao, {0, 0, 0}), first);
}

}  // namespace
}  // namespace game
