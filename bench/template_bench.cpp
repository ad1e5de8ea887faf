// The cost of building a level-sized template (about 300 objects with
// components and nested templates) and of destroying it again, and of
// reading the largest files start-up reads.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"
#include "tests/support/TempAssets.h"

using namespace engine;

// Stand-ins for a pick-up's behaviours: a few fields, one reference to a child.
struct BenchSpinner : Component {
  COMPONENT_TYPE();
  float speed = 90;
  Vec3 axis{0, 1, 0};
  ObjectRef pivot;
  float angle = 0;
  void Awake() override { angle = pivot ? speed : 0; }
};
REGISTER_COMPONENT(BenchSpinner, Field("speed", &BenchSpinner::speed), Field("axis", &BenchSpinner::axis),
                   Field("pivot", &BenchSpinner::pivot));

struct BenchPickup : Component {
  COMPONENT_TYPE();
  int side = 0;
  int part = 0;
  float value = 0.1f;
  std::string sound = "Coin";
};
REGISTER_COMPONENT(BenchPickup, Field("side", &BenchPickup::side), Field("part", &BenchPickup::part),
                   Field("value", &BenchPickup::value), Field("sound", &BenchPickup::sound));

namespace {

// A coin of three objects, and a level of 15 segments, each a segment object,
// an obstacle and six coins: 1 + 15 * (1 + 1 + 6 * 3) = 301 objects.
constexpr const char* COIN = R"J({
  "name": "Coin", "tag": "Coin",
  "components": [{"type": "BenchPickup", "fields": {"side": 1, "part": 2, "value": 0.1, "sound": "Coin"}},
                 {"type": "BenchSpinner", "fields": {"speed": 180, "axis": [0, 1, 0], "pivot": "Mesh"}}],
  "children": [{"name": "Mesh", "components": [{"type": "BenchSpinner", "fields": {"speed": 30}}]},
               {"name": "Shine", "position": [0, 0.5, 0]}]})J";

std::string LevelJson() {
  nlohmann::json segments = nlohmann::json::array();
  for (int s = 0; s < 15; ++s) {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Obstacle"},
                        {"tag", "Obstacle"},
                        {"position", {0, 0, 4}},
                        {"components", {{{"type", "BenchPickup"}, {"fields", {{"side", 0}, {"value", -0.2}}}}}}});
    for (int c = 0; c < 6; ++c)
      children.push_back({{"template", "Prefab/Coin"}, {"position", {c % 3 - 1, 0.5, c * 1.5}}});
    segments.push_back({{"name", "Segment_" + std::to_string(s)}, {"position", {0, 0, s * 10}}, {"children", children}});
  }
  nlohmann::json level = {{"name", "Level_Bench"}, {"children", segments}};
  return level.dump();
}

// The coin and the level, written to a temporary assets root.
struct BenchAssets : ::test::TempAssets {
  BenchAssets() {
    Write("Prefab/Coin.json", COIN);
    Write("Prefab/Level_Bench.json", LevelJson());
  }
};

int CountObjects(GameObject* object) {
  int count = 1;
  Transform* t = object->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) count += CountObjects(t->GetChild(i)->GetGameObject());
  return count;
}

// Templates are cached after the first load, so this measures building and
// waking the tree, its Start pass, then the end-of-frame destruction.
void BM_InstantiateTemplate300(benchmark::State& state) {
  BenchAssets assets;
  std::shared_ptr<const Template> level = Templates::Load("Prefab/Level_Bench");
  if (!level) {
    state.SkipWithError("level template missing");
    return;
  }
  int objects = 0;
  for (auto _ : state) {
    GameObject* root = Templates::Instantiate(*level);
    objects = CountObjects(root);
    World::Get().RunStarts();  // as the next frame would
    GameObject::Destroy(root);
    World::Get().FlushDestroyed();
  }
  state.counters["objects"] = objects;
  World::Get().Clear();
}
BENCHMARK(BM_InstantiateTemplate300);

}  // namespace

namespace {

std::string AssetText(const char* path) { return Resources::LoadText(path).value_or(std::string()); }

// The largest template start-up reads (the character, about 250 kB), through
// the resources' JSON reading and through nlohmann's parser alone.
void BM_ParseCharacterTemplate(benchmark::State& state) {
  const std::string text = AssetText("Prefab/Character/Model");
  for (auto _ : state) benchmark::DoNotOptimize(Resources::ParseJson(text, "Prefab/Character/Model"));
}
BENCHMARK(BM_ParseCharacterTemplate);

void BM_ParseCharacterTemplateNlohmann(benchmark::State& state) {
  const std::string text = AssetText("Prefab/Character/Model");
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
}
BENCHMARK(BM_ParseCharacterTemplateNlohmann);

// The character's animator controller (about 620 kB, mostly key lists), as
// start-up loads it: its clips' keys are read when each clip first plays.
// As the game loads it: from its file, its key lists placed by its key index.
void BM_LoadCharacterController(benchmark::State& state) {
  const auto file = Resources::Find("Anim/Player", AnimatorController::kKind);
  if (!file) return state.SkipWithError("no Anim/Player");
  for (auto _ : state) benchmark::DoNotOptimize(AnimatorController::LoadFromFile(*file, "Anim/Player"));
}
BENCHMARK(BM_LoadCharacterController);

// From its text alone, without the index: every key list is skimmed for its bones.
void BM_LoadCharacterControllerWithoutItsIndex(benchmark::State& state) {
  const std::string text = AssetText("Anim/Player");
  for (auto _ : state) benchmark::DoNotOptimize(AnimatorController::FromText(text, "Anim/Player"));
}
BENCHMARK(BM_LoadCharacterControllerWithoutItsIndex);

}  // namespace
