// The object model under load: many components that go before their first
// frame, each leaving the list of components waiting for Start on its own.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Plain : Component {};

void BM_DestroyComponentsBeforeTheirStart(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World& world = World::Get();
  world.Clear();
  std::vector<GameObject*> holders;
  for (int i = 0; i < count; ++i) holders.push_back(GameObject::Create("Holder"));
  for (auto _ : state) {
    std::vector<Plain*> added;
    added.reserve(count);
    for (GameObject* holder : holders) added.push_back(holder->AddComponent<Plain>());
    for (Plain* c : added) GameObject::Destroy(c);
    world.FlushDestroyed();
    world.RunStarts();
  }
  state.SetItemsProcessed(state.iterations() * count);
  world.Clear();
}
BENCHMARK(BM_DestroyComponentsBeforeTheirStart)->Arg(1000)->Arg(10000);

}  // namespace
