/*
 * Steps particle systems through the engine's frame loop at sixty frames a second and checks what
 * they hold: how many particles, where, how old, in which colour. A test builds a system that is
 * still inactive, sets its fields, activates its object, calls Play and then runs a counted number
 * of frames, so the expected numbers follow from rate, lifetime and elapsed time. The fixture
 * keeps the world's drawing switched on, because systems are stepped only while the scene is
 * drawn. Tests that compare whole runs seed the random source first.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Frame counts below are times in disguise: 30 frames are 0.5 s.
constexpr float FRAME = 1.0f / 60.0f;

class ParticleSystemTest : public engine::test::SceneFixture {
 protected:
  // The systems are stepped only while something draws the scene.
  void SetUp() override {
    SceneFixture::SetUp();
    World::Get().SetDrawing(true);
  }
  void TearDown() override {
    // Drawing is a flag on the shared World, so it is turned off again here rather than left on
    // for whichever test comes next.
    World::Get().SetDrawing(false);
    SceneFixture::TearDown();
  }
  // A system configured before its object wakes, as a template would be.
  ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Inactive before the component is added, so nothing starts while the test is still setting
    // fields. With playOnAwake off as well, activating the object later starts nothing and only
    // Play does.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    return ps;
  }
  static void Frames(int n) { SceneFixture::Frames(n, FRAME); }
};

struct LifeCase {
  float duration;
  float lifetime;
  float rate;  // duration × rate is whole, so a particle is emitted at the very end
};

// The products are 10, 6, 10 and 30 particles. The lifetimes are shorter than, longer than and
// equal to the duration, so neither of the two can hide a mistake in the other.
const LifeCase LIFE_CASES[] = {{1.0f, 0.5f, 10}, {0.3f, 2.0f, 20}, {2.0f, 0.1f, 5}, {0.5f, 0.5f, 60}};

TEST_F(ParticleSystemTest, ANonLoopingSystemIsAliveUntilDurationPlusLifetimeAndNotAfter) {
  for (const LifeCase& c : LIFE_CASES) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " lifetime " << c.lifetime);
    ParticleSystem* ps = Make("Fx");
    ps->loop = false;
    ps->duration = c.duration;
    ps->startLifetime = c.lifetime;
    ps->rateOverTime = c.rate;
    ps->GetGameObject()->SetActive(true);
    // A few frames pass before Play, so the system's life has to be counted from Play and not from
    // activation or from time zero.
    Frames(3);
    float start = Time::Now();
    ps->Play();
    float lastAlive = -1;
    bool died = false;
    // 400 frames are about 6.7 s, well past the longest case, which ends at 0.3 + 2.0 = 2.3 s.
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      if (ps->IsAlive()) {
        // Being alive must be one unbroken stretch: a single dead frame between two live ones
        // fails here.
        ASSERT_FALSE(died) << "alive again at " << Time::Now() - start;
        lastAlive = Time::Now() - start;
      } else {
        died = true;
      }
    }
    float end = c.duration + c.lifetime;
    // The last live frame must lie within one frame of the end. For duration 1 and lifetime 0.5
    // that means later than about 1.483 s and no later than 1.5 s, give or take the rounding
    // slack.
    EXPECT_GT(lastAlive, end - FRAME - 1e-4f);
    EXPECT_LT(lastAlive, end + 1e-4f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The object is destroyed and a frame run, so the next case starts without this system.
    GameObject::Destroy(ps->GetGameObject());
    Frames(1);
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheParticlesRunOut) {
  ParticleSystem* ps = Make("Fx");
  ps->startLifetime = 1;
  ps->rateOverTime = 30;
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(30);
  int before = ps->ParticleCount();
  EXPECT_GT(before, 10);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // Each frame is compared with the one before, so the count may only fall or stay; one particle
  // emitted after Stop would show as a rise.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_LE(ps->ParticleCount(), before);
    before = ps->ParticleCount();
  }
  // With the 30 frames above this makes 61 since Stop, just over the one second that the youngest
  // particle can live.
  Frames(31);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ALoopingSystemKeepsEmittingPastItsDuration) {
  ParticleSystem* ps = Make("Fx");
  ps->duration = 0.5f;
  ps->startLifetime = 1;
  ps->rateOverTime = 12;
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  // Three seconds, or six cycles of 0.5 s. The playback time checked below must therefore have
  // wrapped and not kept growing.
  Frames(180);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_NEAR(ps->ParticleCount(), 12, 1);  // rate × lifetime in the steady state
  EXPECT_LT(ps->PlaybackTime(), 0.5f);
}

TEST_F(ParticleSystemTest, AnEmitterShrunkToNothingEmitsUntilItGrowsAgain) {
  GameObject* part = GameObject::Create("Part");
  // The zero scale sits on the parent, so the system has to notice it through its ancestors; its
  // own local scale is untouched.
  part->GetTransform()->SetLocalScale(Vec3(0));
  ParticleSystem* ps = Make("Trail", part->GetTransform());
  ps->startLifetime = 1;
  ps->rateOverTime = 30;
  ps->loop = true;
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(30);
  EXPECT_EQ(ps->ParticleCount(), 0);
  part->GetTransform()->SetLocalScale(Vec3(1));
  Frames(30);
  // 30 a second for half a second gives 15. A count near 30 would mean that the emission held back
  // at zero scale was made up afterwards.
  EXPECT_NEAR(ps->ParticleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, TheStartColourIsGivenToEveryNewParticle) {
  ParticleSystem* ps = Make("Pool");
  ps->startColor = {1, 1, 1, 1};
  // Ten seconds outlasts the 40 frames of this test, so no particle dies and the old ones keep the
  // indices below `old` that the last loop relies on.
  ps->startLifetime = 10;
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(20);
  ASSERT_GT(ps->ParticleCount(), 0);
  for (const Particle& p : ps->Particles()) EXPECT_EQ(p.color, Color::White());

  // Recolouring, then stopping and playing again: the old ones keep theirs.
  Color red{0xAB / 255.0f, 0, 0, 1};
  int old = ps->ParticleCount();
  ps->startColor = red;
  ps->Stop();
  ps->Play();
  Frames(20);
  const auto& particles = ps->Particles();
  ASSERT_GT(ps->ParticleCount(), old);
  for (int i = 0; i < ps->ParticleCount(); ++i) EXPECT_EQ(particles[i].color, i < old ? Color::White() : red);
}

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimeInEachCycle) {
  ParticleSystem* ps = Make("Fx");
  ps->rateOverTime = 0;
  ps->duration = 1;
  ps->startLifetime = 0.2f;
  // Each burst is a time in the cycle and a count.
  ps->bursts = {{0, 3}, {0.5f, 7}};
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 3);
  // 28 frames in all, so the first three particles, which live 0.2 s, are gone and the burst at
  // 0.5 s has not come yet.
  Frames(27);  // 0.47 s
  EXPECT_EQ(ps->ParticleCount(), 0);
  Frames(3);   // 0.52 s
  EXPECT_EQ(ps->ParticleCount(), 7);
  // 61 frames are about 1.02 s: the seven died near 0.7 s, and the burst at time 0 has fired once
  // more.
  Frames(30);  // the next cycle begins with the first burst again
  EXPECT_EQ(ps->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, ChildSystemsPlayAndStopWithTheirParent) {
  ParticleSystem* parent = Make("Fx");
  ParticleSystem* child = Make("Sparks", parent->GetTransform());
  child->GetGameObject()->SetActive(true);
  parent->GetGameObject()->SetActive(true);

  parent->Play(false);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  // The parent is already playing, yet the call must still reach the child that Play(false) left
  // out.
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  parent->Stop();
  EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, AParentIsAliveWhileAChildStillHasParticles) {
  ParticleSystem* parent = Make("Fx");
  parent->loop = false;
  parent->duration = 0.1f;
  parent->startLifetime = 0.1f;
  ParticleSystem* child = Make("Smoke", parent->GetTransform());
  child->loop = false;
  child->duration = 0.1f;
  child->startLifetime = 1;
  child->rateOverTime = 50;
  child->GetGameObject()->SetActive(true);
  parent->GetGameObject()->SetActive(true);
  parent->Play();
  // At 0.5 s the parent ran out long ago, at 0.2 s, while the child can hold particles until 1.1
  // s. IsAlive(false) asks about the parent alone.
  Frames(30);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectIsActivatedAndDeactivationClears) {
  ParticleSystem* ps = Make("Fx");
  ps->playOnAwake = true;
  ps->rateOverTime = 60;
  ps->GetGameObject()->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  Frames(10);
  EXPECT_GT(ps->ParticleCount(), 0);
  // Stopping and clearing must both happen within this call, as no frame runs before the checks.
  ps->GetGameObject()->SetActive(false);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestartTheCycle) {
  ParticleSystem* ps = Make("Fx");
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(30);
  ps->Play();
  // Half a second is what the first 30 frames played; a restart would read 0 here.
  EXPECT_NEAR(ps->PlaybackTime(), 0.5f, 1e-4f);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
  ParticleSystem* world = Make("World");
  ParticleSystem* local = Make("Local");
  for (ParticleSystem* ps : {world, local}) {
    // No speed and a point shape leave the particle exactly where it was emitted, so the positions
    // below can be compared without a tolerance.
    ps->startSpeed = 0;
    ps->shape = ParticleShape::Point;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    ps->GetGameObject()->SetActive(true);
    ps->Play();
  }
  world->simulationSpace = SimulationSpace::World;
  Frames(1);
  for (ParticleSystem* ps : {world, local}) ps->GetTransform()->SetPosition({0, 0, 10});
  Frames(1);
  std::vector<ParticleBillboard> drawn;
  // Billboards are appended to the same list, so the world system's particle is at index 0 and the
  // local one's at 1.
  world->AppendBillboards(drawn);
  local->AppendBillboards(drawn);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].position, Vec3(0, 0, 0));
  EXPECT_EQ(drawn[1].position, Vec3(0, 0, 10));
  EXPECT_EQ(drawn[1].size, 1.0f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndSpeedCarriesThemAlongTheCone) {
  ParticleSystem* ps = Make("Fx");
  ps->shapeRadius = 0;
  ps->shapeAngle = 0;
  ps->startSpeed = 2;
  ps->gravityModifier = 1;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 1}};
  ps->GetGameObject()->SetActive(true);
  ps->Play();
  Frames(30);
  ASSERT_EQ(ps->ParticleCount(), 1);
  const Particle& p = ps->Particles()[0];
  // Half a second at speed 2 along +z gives 1, which needs the burst's particle to age through the
  // whole of its first frame.
  EXPECT_NEAR(p.position.z, 1.0f, 1e-3f);
  // The exact fall is about -1.226. Adding speed and then position once a frame would be some 0.04
  // off, far outside the tolerance.
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  std::vector<Vec3> runs[2];
  for (auto& run : runs) {
    // Clock and seed both go back before each run, and the system is destroyed after it, so the
    // second run starts like the first.
    Time::Reset();
    Random::Seed(7);
    ParticleSystem* ps = Make("Fx");
    ps->shape = ParticleShape::Sphere;
    ps->GetGameObject()->SetActive(true);
    ps->Play();
    Frames(20);
    for (const Particle& p : ps->Particles()) run.push_back(p.position);
    GameObject::Destroy(ps->GetGameObject());
    Frames(1);
  }
  EXPECT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

// The same seeded run drawn throughout, and unseen for a stretch of it: just
// after it is drawn again, the unseen one holds the same particles at the
// same places. (A burst inside the gap would take its draws in another order.)
TEST_F(ParticleSystemTest, AnUnseenSystemHoldsStillAndCatchesUpWhenDrawnAgain) {
  struct Case {
    const char* name;
    bool loop;
    float duration;
    std::vector<ParticleBurst> bursts;
    int unseenFrom, unseenFrames;
  };
  // Bursts fall at 0.1 s, about frame 6, before either gap that follows one. The second gap of 100
  // frames spans more than three cycles of 0.5 s; in the third case emission ends at 0.8 s, about
  // frame 48, inside the gap of frames 20 to 49.
  const Case cases[] = {{"looping, a short gap", true, 1.0f, {{0.1f, 5}}, 10, 5},
                        {"looping, a gap of several cycles", true, 0.5f, {}, 5, 100},
                        {"emission ending while unseen", false, 0.8f, {{0.1f, 5}}, 20, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Particle> runs[2];
    for (int run = 0; run < 2; ++run) {
      Reset();
      Random::Seed(11);
      ParticleSystem* ps = Make("Fx");
      ps->loop = c.loop;
      ps->duration = c.duration;
      ps->startLifetime = 0.8f;
      ps->rateOverTime = 30;
      ps->gravityModifier = 0.5f;
      ps->bursts = c.bursts;
      ps->GetGameObject()->SetActive(true);
      ps->Play();
      // Two drawn frames follow the gap, and in them the unseen run has to catch up.
      for (int frame = 0; frame < c.unseenFrom + c.unseenFrames + 2; ++frame) {
        const bool unseen = run == 1 && frame >= c.unseenFrom && frame < c.unseenFrom + c.unseenFrames;
        World::Get().SetDrawing(!unseen);
        const int before = ps->ParticleCount();
        Frames(1);
        if (unseen) {
          ASSERT_EQ(ps->ParticleCount(), before) << "frame " << frame;
        }
      }
      runs[run] = ps->Particles();
    }
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // Particles are matched by index, so the catching up must also leave them in the same order.
    for (size_t i = 0; i < runs[0].size(); ++i) {
      EXPECT_NEAR(runs[0][i].age, runs[1][i].age, 1e-4f) << "particle " << i;
      EXPECT_NEAR(glm::distance(runs[0][i].position, runs[1][i].position), 0, 1e-3f) << "particle " << i;
    }
  }
  World::Get().SetDrawing(true);
}

TEST_F(ParticleSystemTest, TemplateFieldsReadColoursShapesAndBursts) {
  const ComponentType* type = ComponentRegistry::Find("ParticleSystem");
  ASSERT_NE(type, nullptr);
  ParticleSystem* ps = Make("Fx");
  ComponentRegistry::ReadFields(*type, *ps, nlohmann::json::parse(R"({
      "startColor": "AB0000", "shape": "sphere", "simulationSpace": "world",
      "bursts": [{"time": 0.25, "count": 4}], "loop": false, "duration": 2})"));
  // Six hex digits carry no alpha, which comes out as 1; AB is 171 of 255.
  EXPECT_EQ(ps->startColor, (Color{0xAB / 255.0f, 0, 0, 1}));
  EXPECT_EQ(ps->shape, ParticleShape::Sphere);
  EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
  EXPECT_EQ(ps->bursts, (std::vector<ParticleBurst>{{0.25f, 4}}));
  EXPECT_FALSE(ps->loop);
  nlohmann::json back = ComponentRegistry::WriteFields(*type, *ps);
  // Enums are written back as the words they are read from, not as numbers.
  EXPECT_EQ(back["shape"], "sphere");
  EXPECT_EQ(back["bursts"][0]["count"], 4);
}

}  // namespace
