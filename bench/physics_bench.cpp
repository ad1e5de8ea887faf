// The cost of one physics step on a level-sized track: 500 trigger boxes
// (pick-ups, coins, pools) in three lanes and the runner's kinematic capsule
// walking through them.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

constexpr int TRIGGER_COUNT = 500;
constexpr float TRACK_LENGTH = 150.0f;
constexpr float WALK_SPEED = 3.0f;

// Each box gets its own Counter, but they add to one total through a pointer. The int64_t belongs
// to the benchmark and must outlive the components.
class Counter : public Component {
 public:
  explicit Counter(int64_t* count) : count_(count) {}
  void OnTriggerEnter(Collider&) override { ++*count_; }

 private:
  int64_t* count_;
};

void BM_PhysicsStep500Triggers(benchmark::State& state) {
  int64_t contacts = 0;
  for (int i = 0; i < TRIGGER_COUNT; ++i) {
    GameObject* pickUp = GameObject::Create("PickUp");
    float lane = static_cast<float>(i % 3 - 1) * 2.0f;
    // Lanes lie at -2, 0 and 2. The float product comes before the division, so boxes stand 0.3
    // apart along z, the last at 149.7; those of one lane are 0.9 apart and, being 0.8 long, do
    // not overlap.
    pickUp->GetTransform()->SetPosition({lane, 0.5f, TRACK_LENGTH * i / TRIGGER_COUNT});
    auto* box = pickUp->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 0.8f, 0.8f});
    pickUp->AddComponent<Counter>(&contacts);
  }
  GameObject* player = GameObject::Create("Player");
  auto* body = player->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  player->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
  Physics& physics = Physics::Get();
  physics.Step(Time::kFixedDeltaTime);  // builds the world

  float z = 0;
  for (auto _ : state) {
    z += WALK_SPEED * Time::kFixedDeltaTime;
    // Starting over keeps the body among the boxes however many iterations run, so the contact
    // total depends on the iteration count.
    if (z > TRACK_LENGTH) z = 0;
    body->MovePosition({0, 0, z});
    physics.Step(Time::kFixedDeltaTime);
  }
  state.counters["contacts"] = static_cast<double>(contacts);
  // Goes while contacts is still in scope, as the Counters point at it.
  World::Get().Clear();
}
BENCHMARK(BM_PhysicsStep500Triggers);

}  // namespace
