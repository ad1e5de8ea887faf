// The cost of one level: the start-up scene and level 1 stepped headless at
// the fixed step from the start of the track to its end, with a drag from
// lane to lane every second and a half, game logic and physics, no
// rendering; at its normal size, with its track 2 and 4 times as long, and
// with 10 and 100 times its pick-ups (len:N, pickups:N). Beside each, at the
// same size, a bare Bullet collision world holding the same colliders as a
// game would hold them (the static ones asleep, their boxes never updated),
// stepped as many steps with the runner's capsule moved along the same path:
// the game's overhead reads as their ratio, its growth as the ratio of sizes.
// Each size boots in a process of its own (scripts/bench runs them so).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "bench/LevelVariant.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Send.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

using namespace engine;
using game::GameState;
using game::GameStateMgr;
using game::LevelMgr;
using game::PlayerMgr;

constexpr float FRAME = 1.0f / 60;
constexpr int DRAG_EVERY_FRAMES = 90;
constexpr float DRAG_PIXELS = 36;  // four units on a 1080-wide screen: lane -2 to lane 2
constexpr int MAX_FRAMES = 60 * 120;

// The start-up scene booted once per process up to the main screen, with
// nothing drawing it (a renderer left by a drawing benchmark of this process
// would draw every frame).
const char* BootHeadless(bench::LevelVariant variant) {
  if (!Renderer::Get().IsNull()) return "a renderer is installed: run this benchmark in a process of its own";
  if (!bench::BootLevelVariant(variant))
    return "the start-up scene did not reach the main screen, is gone, or another level size was booted in this process";
  return nullptr;
}

void Drag(float pixels) {
  ui::PointerEventData e;
  e.delta = {pixels, 0};
  game::Send::SendMsg(game::SendType::PointerDrag, game::MakePayload(e));
}

// Where the runner's capsule is: its object's pose moved by the scaled centre.
Vec3 CapsuleCentre(const CapsuleCollider& capsule) {
  const Transform& t = *capsule.GetTransform();
  return t.Position() + t.Rotation() * (capsule.Center() * t.LossyScale());
}

// What the bare world replays of one attempt: for every physics step, the
// centre of the runner's capsule after it, and which of the scene's colliders
// were in the game's physics during it (a collected coin or pick-up leaves
// after the step that touched it).
struct Recording {
  std::vector<Ref<Collider>> colliders;    // every collider of the scene but the runner's
  std::vector<Vec3> path;                  // per step
  std::vector<std::vector<bool>> inWorld;  // per step, per collider

  std::vector<bool> InWorldNow() const {
    std::vector<bool> in;
    in.reserve(colliders.size());
    for (const Ref<Collider>& c : colliders) in.push_back(c && c->IsActiveAndEnabled());
    return in;
  }
};

// One attempt of the loaded level from the start of the track; what the bare
// world replays goes to recording when given. A frame's steps come before
// its updates, so they meet what the last frame left in the world.
[[gnu::noinline]] int PlayLevel(Recording* recording) {
  PlayerMgr& player = PlayerMgr::Instance();
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  int steps = 0;
  float side = -1;
  Drag(DRAG_PIXELS / 2 * side);
  std::vector<bool> inWorld;
  if (recording) inWorld = recording->InWorldNow();
  for (int frame = 1; frame < MAX_FRAMES && !player.run.isComplete; ++frame) {
    if (frame % DRAG_EVERY_FRAMES == 0) Drag(DRAG_PIXELS * (side = -side));
    FrameLoop::Get().Tick(FRAME);
    steps += FrameLoop::Get().FixedStepsLastFrame();
    if (!recording) continue;
    if (player.scene.goPlayer)
      if (auto* capsule = player.scene.goPlayer->GetComponent<CapsuleCollider>())
        for (int s = 0; s < FrameLoop::Get().FixedStepsLastFrame(); ++s) {
          recording->path.push_back(CapsuleCentre(*capsule));
          recording->inWorld.push_back(inWorld);
        }
    inWorld = recording->InWorldNow();
  }
  return steps;
}

// As the result screen's restart does: the same level instance, ready again.
void BackToTheStart() {
  // The level-end sequence the run has just started, and its moves of the runner.
  game::CoDelegator::StopCoroutineEx("ShowEnd");
  if (GameObject* runner = PlayerMgr::Instance().scene.goPlayer.Get()) Tweens::Kill(runner->GetTransform());
  LevelMgr::Instance().Reset();
  PlayerMgr::Instance().Reset();
  GameStateMgr::Instance().SwitchState(GameState::Main);
}

void RunLevelHeadless(benchmark::State& state, bench::LevelVariant variant) {
  if (const char* why = BootHeadless(variant)) return state.SkipWithError(why);
  int steps = 0;
  for (auto _ : state) {
    steps = PlayLevel(nullptr);
    state.PauseTiming();
    BackToTheStart();
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
  state.counters["trackLength"] = PlayerMgr::Instance().run.maxLength;
  state.counters["colliders"] = Physics::Get().ColliderCount();
}

// The level's colliders in a bare Bullet collision world, held as a game
// that knows its scenery stays put would hold them: every collider of the
// scene but the runner's a static object, asleep and kept out of the static
// pairs, its box worked out once; triggers report contacts without
// responding. The runner's capsule is a kinematic object moved each step.
// A collider is in the world for the steps it was in the game's (what the
// runner collects leaves it, as it would leave any game's world), so the bare
// world meets only what the game's did.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // one per collider of the recording, then the runner
  std::vector<bool> in;                                     // whether each is in the world now
  btCollisionObject* runner = nullptr;

  BareWorld() { world.setForceUpdateAllAabbs(false); }

  void Add(const Collider& c, bool moving) {
    const Transform& t = *c.GetTransform();
    const Vec3 s = glm::abs(t.LossyScale());
    const ColliderShape shape = c.Shape();
    std::unique_ptr<btCollisionShape> made;
    switch (shape.kind) {
      case ColliderShape::Kind::Box: {
        const Vec3 half = glm::abs(shape.dims) * s * 0.5f;
        made = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        break;
      }
      case ColliderShape::Kind::Sphere: made = std::make_unique<btSphereShape>(shape.dims.x * std::max({s.x, s.y, s.z})); break;
      case ColliderShape::Kind::Capsule: {
        const float radius = shape.dims.x * std::max(s.x, s.z);
        made = std::make_unique<btCapsuleShape>(radius, std::max(shape.dims.y * s.y - 2 * radius, 0.0f));
        break;
      }
    }
    auto object = std::make_unique<btCollisionObject>();
    const Vec3 p = t.Position() + t.Rotation() * (c.Center() * t.LossyScale());
    const Quat q = t.Rotation();
    object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    object->setCollisionShape(made.get());
    if (c.IsTrigger()) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (moving) {
      object->setCollisionFlags((object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
      object->forceActivationState(DISABLE_DEACTIVATION);
      world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      runner = object.get();
    } else {
      object->forceActivationState(ISLAND_SLEEPING);
    }
    shapes.push_back(std::move(made));
    objects.push_back(std::move(object));
    in.push_back(moving);
  }

  // Puts a static collider in the world or takes it out.
  void Place(size_t i, bool wanted) {
    if (in[i] == wanted) return;
    in[i] = wanted;
    if (wanted)
      world.addCollisionObject(objects[i].get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
      world.removeCollisionObject(objects[i].get());
  }
};

// Every collider of the scene (those off now too), the runner's capsule apart.
CapsuleCollider* RunnerCapsule() {
  GameObject* runner = PlayerMgr::Instance().scene.goPlayer.Get();
  return runner ? runner->GetComponent<CapsuleCollider>() : nullptr;
}

std::vector<Ref<Collider>> SceneColliders() {
  std::vector<Ref<Collider>> out;
  for (Collider* c : GameObject::FindObjectsOfType<Collider>(true))
    if (c != RunnerCapsule()) out.push_back(c);
  return out;
}

// A collider's ins and outs of the world, before a step, from where the first
// step finds them.
struct Change {
  int step;
  uint32_t collider;
  bool in;
};

std::vector<Change> ChangesOf(const Recording& recording) {
  std::vector<Change> changes;
  std::vector<bool> was = recording.inWorld.front();
  for (size_t s = 0; s < recording.inWorld.size(); ++s)
    for (size_t i = 0; i < was.size(); ++i)
      if (recording.inWorld[s][i] != was[i]) {
        was[i] = recording.inWorld[s][i];
        changes.push_back({static_cast<int>(s), static_cast<uint32_t>(i), was[i]});
      }
  return changes;
}

// The runner's capsule along the path, a collision pass each step, each
// collider in the world for the steps it was in the game's; the steps with a
// contact. (Its own function, so a profile can tell it apart.)
[[gnu::noinline]] int64_t StepBareWorld(BareWorld& bare, const std::vector<Vec3>& path,
                                        const std::vector<Change>& changes) {
  int64_t contacts = 0;
  size_t next = 0;
  for (size_t s = 0; s < path.size(); ++s) {
    for (; next < changes.size() && changes[next].step == static_cast<int>(s); ++next)
      bare.Place(changes[next].collider, changes[next].in);
    const Vec3& p = path[s];
    bare.runner->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    bare.world.updateSingleAabb(bare.runner);
    bare.world.performDiscreteCollisionDetection();
    const int manifolds = bare.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) contacts += bare.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  }
  return contacts;
}

void BareBulletSameColliders(benchmark::State& state, bench::LevelVariant variant) {
  if (const char* why = BootHeadless(variant)) return state.SkipWithError(why);
  Recording recording;
  recording.colliders = SceneColliders();
  PlayLevel(&recording);
  BackToTheStart();
  CapsuleCollider* capsule = RunnerCapsule();
  if (!capsule) return state.SkipWithError("no runner capsule in the scene");
  if (recording.path.empty()) return state.SkipWithError("the run took no physics step");
  BareWorld bare;
  for (const Ref<Collider>& c : recording.colliders) {
    if (!c) return state.SkipWithError("a collider left the scene during the run");
    bare.Add(*c, false);
  }
  bare.Add(*capsule, true);
  const std::vector<bool>& atStart = recording.inWorld.front();
  for (size_t i = 0; i < atStart.size(); ++i) bare.Place(i, atStart[i]);
  const std::vector<Change> changes = ChangesOf(recording);
  int64_t contacts = 0;
  for (auto _ : state) {
    contacts += StepBareWorld(bare, recording.path, changes);
    // What the run took out comes back, as the game's restart brings it back.
    for (size_t i = 0; i < atStart.size(); ++i) bare.Place(i, atStart[i]);
  }
  state.counters["steps"] = static_cast<double>(recording.path.size());
  state.counters["colliders"] = static_cast<double>(bare.objects.size());
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

// BM_RunLevelHeadless/len:1 and BM_BareBulletSameColliders/len:1 beside it, and so on.
const bool registered = [] {
  struct Size {
    const char* name;
    bench::LevelVariant variant;
  };
  const Size sizes[] = {{"len:1", {1, 1}},     {"len:2", {2, 1}},       {"len:4", {4, 1}},
                        {"pickups:1", {1, 1}}, {"pickups:10", {1, 10}}, {"pickups:100", {1, 100}}};
  for (const Size& size : sizes) {
    benchmark::RegisterBenchmark((std::string("BM_RunLevelHeadless/") + size.name).c_str(), RunLevelHeadless, size.variant)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_BareBulletSameColliders/") + size.name).c_str(), BareBulletSameColliders,
                                 size.variant)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
