// The cost of the character view: the running character walking for 1,000
// frames with every part value changing each frame (as standing in a pool
// does), beside the same figure walking with no view calls at all. The scene
// counts as drawn, as in a window: headless the bones are not posed at all.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/template/Templates.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/PlayerView.h"

namespace {

using namespace engine;
using game::ItemParts;
using game::PlayerView;

constexpr int FRAMES = 1000;
constexpr float DT = 1.0f / 60;

struct Runner {
  GameObject* player = nullptr;
  PlayerView* view = nullptr;
};

// Drawn while a benchmark runs; the ones after it in the process are not.
struct Drawn {
  Drawn() { World::Get().SetDrawing(true); }
  ~Drawn() { World::Get().SetDrawing(false); }
};

Runner BuildRunner() {
  Tweens::Clear();
  Routines::Clear();
  World::Get().Clear();
  FrameLoop::Get().Reset();
  Runner r;
  r.player = GameObject::Create("Player");
  GameObject* model = Templates::Instantiate("Prefab/Character/Model", r.player->GetTransform());
  r.view = model ? model->GetComponentInChildren<PlayerView>(true) : nullptr;
  if (r.view) {
    r.view->Reset();
    r.view->SetWalk();
  }
  return r;
}

// One frame of the run: the body moves on and the frame loop (animators,
// tweens) runs.
void RunFrame(const Runner& r, int frame) {
  r.player->GetTransform()->SetPosition({2.5f * std::sin(frame * 0.05f), 0, frame * 0.1f});
  FrameLoop::Get().Tick(DT);
}

void BM_CharacterViewUpdate(benchmark::State& state) {
  const Drawn drawn;
  const Runner r = BuildRunner();
  if (!r.view) {
    state.SkipWithError("no character template");
    return;
  }
  for (auto _ : state) {
    for (int frame = 0; frame < FRAMES; ++frame) {
      // Swings through both sides over the run, crossing every threshold.
      const float v = 1.1f * std::sin(frame * 0.01f);
      r.view->ChangeView(ItemParts::Head, v);
      r.view->ChangeView(ItemParts::Wings, v);
      r.view->ChangeView(ItemParts::Weapon, v);
      r.view->ChangeCloth(v);
      r.view->ChangeHair(v, false);
      RunFrame(r, frame);
    }
  }
  state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_CharacterViewUpdate)->Unit(benchmark::kMillisecond);

void BM_TransformTreeBaseline(benchmark::State& state) {
  const Drawn drawn;
  const Runner r = BuildRunner();
  if (!r.view) {
    state.SkipWithError("no character template");
    return;
  }
  for (auto _ : state)
    for (int frame = 0; frame < FRAMES; ++frame) RunFrame(r, frame);
  state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_TransformTreeBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
