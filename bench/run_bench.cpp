// The cost of one level of normal length: the start-up scene and level 1
// stepped headless at the fixed step from the start of the track to its end,
// with a drag from lane to lane every second and a half, game logic and
// physics, no rendering. Beside it, a bare Bullet world holding the same
// colliders, stepped the same number of steps with the runner's capsule
// moved along the same path: the game's overhead reads as their ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "bench/BootToMain.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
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
const char* BootHeadless() {
  if (!Renderer::Get().IsNull()) return "a renderer is installed: run this benchmark in a process of its own";
  if (!bench::BootToMain()) return "the start-up scene did not reach the main screen, or is gone";
  return nullptr;
}

void Drag(float pixels) {
  ui::PointerEventData e;
  e.delta = {pixels, 0};
  game::Send::SendMsg(game::SendType::PointerDrag, game::MakePayload(e));
}

// One attempt of the loaded level from the start of the track; the runner's
// position after every physics step goes to path when given.
int PlayLevel(std::vector<Vec3>* path) {
  PlayerMgr& player = PlayerMgr::Instance();
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  int steps = 0;
  float side = -1;
  Drag(DRAG_PIXELS / 2 * side);
  for (int frame = 1; frame < MAX_FRAMES && !player.run.isComplete; ++frame) {
    if (frame % DRAG_EVERY_FRAMES == 0) Drag(DRAG_PIXELS * (side = -side));
    FrameLoop::Get().Tick(FRAME);
    steps += FrameLoop::Get().FixedStepsLastFrame();
    if (path && player.scene.goPlayer)
      for (int s = 0; s < FrameLoop::Get().FixedStepsLastFrame(); ++s)
        path->push_back(player.scene.goPlayer->GetTransform()->Position());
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

void BM_RunLevelHeadless(benchmark::State& state) {
  if (const char* why = BootHeadless()) return state.SkipWithError(why);
  int steps = 0;
  for (auto _ : state) {
    steps = PlayLevel(nullptr);
    state.PauseTiming();
    BackToTheStart();
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
  state.counters["trackLength"] = PlayerMgr::Instance().run.maxLength;
}
BENCHMARK(BM_RunLevelHeadless)->Unit(benchmark::kMillisecond);

// The level's colliders as a bare Bullet world: every box a static
// collision object that reports contacts without responding, and the runner's
// capsule a kinematic object placed along the recorded path.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCollisionObject* runner = nullptr;

  btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, const Transform& t, const Vec3& center) {
    auto object = std::make_unique<btCollisionObject>();
    const Vec3 p = t.Position() + t.Rotation() * (center * t.LossyScale());
    const Quat q = t.Rotation();
    object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    object->setCollisionShape(shape.get());
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(object.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(object));
    return objects.back().get();
  }
};

void FillBareWorld(BareWorld& bare) {
  for (BoxCollider* box : GameObject::FindObjectsOfType<BoxCollider>()) {
    const Vec3 half = box->Size() * box->GetTransform()->LossyScale() * 0.5f;
    bare.Add(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)), *box->GetTransform(), box->Center());
  }
  if (GameObject* runner = PlayerMgr::Instance().scene.goPlayer.Get())
    if (auto* capsule = runner->GetComponent<CapsuleCollider>())
      bare.runner = bare.Add(std::make_unique<btCapsuleShape>(capsule->Radius(), capsule->Height() - 2 * capsule->Radius()),
                             *runner->GetTransform(), capsule->Center());
}

void BM_BareBulletSameColliders(benchmark::State& state) {
  if (const char* why = BootHeadless()) return state.SkipWithError(why);
  std::vector<Vec3> path;
  PlayLevel(&path);
  BackToTheStart();
  BareWorld bare;
  FillBareWorld(bare);
  if (!bare.runner) return state.SkipWithError("no runner capsule in the scene");
  int64_t contacts = 0;
  for (auto _ : state) {
    for (const Vec3& p : path) {
      bare.runner->getWorldTransform().setOrigin(btVector3(p.x, p.y + 0.85f, p.z));
      bare.world.updateSingleAabb(bare.runner);
      bare.world.performDiscreteCollisionDetection();
      contacts += bare.dispatcher.getNumManifolds();
    }
  }
  state.counters["steps"] = static_cast<double>(path.size());
  state.counters["colliders"] = static_cast<double>(bare.objects.size());
  benchmark::DoNotOptimize(contacts);
}
BENCHMARK(BM_BareBulletSameColliders)->Unit(benchmark::kMillisecond);

}  // namespace
