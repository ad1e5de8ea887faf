// The cost of building one level of normal length from its template (about
// 1,500 objects with shared pieces, pick-ups and scenery) and destroying it.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/LevelMgr.h"

namespace {

constexpr int NORMAL_LEVEL = 29;  // one of the longest normal tracks

void BM_LoadLevel(benchmark::State& state) {
  engine::World::Get().Clear();
  engine::GameObject::Create("RenderSettings")->AddComponent<engine::RenderSettings>();
  game::LevelMgr& level = game::LevelMgr::Instance();
  level.SetLevel(NORMAL_LEVEL);
  for (auto _ : state) {
    level.LoadLevel();
    benchmark::DoNotOptimize(level.items.data());
    engine::GameObject::Destroy(level.goLevel.Get());
    engine::World::Get().FlushDestroyed();
    engine::Tweens::Clear();  // the stairs' shrinking tweens of the gone level
  }
  state.counters["items"] = static_cast<double>(level.items.size());
  engine::World::Get().Clear();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace
