// One frame of the loop under load: many waiting routines and running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int ROUTINES = 1000;
constexpr int TWEENS = 1000;

struct Holder : Component {};

Routine EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

void BM_Frame1000Routines1000Tweens(benchmark::State& state) {
  Tweens::Clear();
  Routines::Clear();
  World::Get().Clear();
  Time::Reset();
  FrameLoop::Get().Reset();

  int resumes = 0;
  for (int i = 0; i < ROUTINES; ++i) {
    GameObject* go = GameObject::Create("Routine");
    go->AddComponent<Holder>()->StartCoroutine(EveryFrame(&resumes));
  }
  for (int i = 0; i < TWEENS; ++i) {
    Transform* t = GameObject::Create("Tweened")->GetTransform();
    // Back and forth for ever, so every frame has all of them running.
    TweenTo::Move(t, Vec3(static_cast<float>(i), 1, 10), 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) FrameLoop::Get().Tick(1.0f / 60.0f);

  state.counters["routines"] = Routines::Count();
  state.counters["tweens"] = Tweens::Count();
  benchmark::DoNotOptimize(resumes);
  Tweens::Clear();
  Routines::Clear();
  World::Get().Clear();
}
BENCHMARK(BM_Frame1000Routines1000Tweens);

}  // namespace
