/*
 * Checks ray casts against the physics world: which colliders a ray meets by layer, trigger rule
 * and distance, what a hit reports, and when a change to a collider becomes visible. The tests
 * place colliders through the shared fixture or by hand, cast rays downwards and compare the
 * object or the top surface that was struck. Changes to a transform reach the next ray at once. A
 * new measure on a collider that is already built shows only after a step, so the order of set,
 * step and ray matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/log/Log.h"

namespace physics_test {
namespace {

// Three slabs under a ray that points straight down from y = 10: "Roof" on
// Default at y 6, a trigger "Pool" on layer Pool at y 3, "Ground" at y 0.
class LayeredRayTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Slabs are 1 thick, so their tops lie at 6.5, 3.5 and 0.5, and a ray from y 10 comes to them
    // in that order.
    Slab("Roof", 6, false, "Default");
    Slab("Pool", 3, true, "Pool");
    Slab("Ground", 0, false, "Ground");
  }

  static GameObject* Slab(const std::string& name, float y, bool isTrigger, const char* layer) {
    GameObject* slab = Box(name, {0, y, 0}, {4, 1, 4}, isTrigger);
    slab->SetLayer(LayerMask::NameToLayer(layer));
    return slab;
  }

  // Names the nearest object under the ray. The hit is read only after a successful cast.
  static std::string FirstHit(uint32_t mask, Physics::TriggerQuery triggers = Physics::TriggerQuery::Collide) {
    RaycastHit hit;
    if (!Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, mask, &hit, triggers)) return "nothing";
    return hit.gameObject->Name();
  }
};

TEST_F(LayeredRayTest, ARayMeetsOnlyTheLayersOfItsMask) {
  struct Case {
    uint32_t mask;
    Physics::TriggerQuery triggers;
    const char* hit;
  };
  using Q = Physics::TriggerQuery;
  // With both layers in the mask the nearer Pool wins. When triggers are ignored the ray passes
  // through it and ends on Ground. A mask of 0, or of a layer that no slab is on, meets nothing.
  const Case cases[] = {
      {LayerMask::GetMask({"Pool"}), Q::Collide, "Pool"},
      {LayerMask::GetMask({"Ground"}), Q::Collide, "Ground"},
      {LayerMask::GetMask({"Pool", "Ground"}), Q::Collide, "Pool"},
      {LayerMask::GetMask({"Default"}), Q::Collide, "Roof"},
      {Physics::ALL_LAYERS, Q::Collide, "Roof"},
      {LayerMask::GetMask({"Pool"}), Q::Ignore, "nothing"},
      {LayerMask::GetMask({"Pool", "Ground"}), Q::Ignore, "Ground"},
      {LayerMask::GetMask({"Water"}), Q::Collide, "nothing"},
      {0, Q::Collide, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstHit(c.mask, c.triggers), c.hit) << "mask " << c.mask;
}

TEST_F(LayeredRayTest, AHitGivesThePointTheDistanceTheNormalAndTheCollider) {
  RaycastHit hit;
  // The direction has length 2, yet the distance is in world units: from y 10 to the top at 3.5 is
  // 6.5, not 3.25.
  ASSERT_TRUE(Physics::Raycast({0.5f, 10, -1}, {0, -2, 0}, Physics::INFINITY_DISTANCE, LayerMask::GetMask({"Pool"}), &hit));
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-2f);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 6.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
}

TEST_F(LayeredRayTest, ARayStopsAtItsMaximumDistance) {
  uint32_t pool = LayerMask::GetMask({"Pool"});
  // The top of Pool is 6.5 away, so 6.4 falls short and 6.6 reaches it. A distance of 0 is a real
  // limit and does not mean unlimited.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 6.4f, pool));
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 6.6f, pool));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 0.0f, pool));
}

TEST_F(LayeredRayTest, AnInactiveObjectIsNotHitUntilItIsActiveAgain) {
  uint32_t pool = LayerMask::GetMask({"Pool"});
  GameObject* slab = GameObject::Find("Pool");
  slab->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, pool));
  slab->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, pool));
}

TEST_F(LayeredRayTest, ALayerSetAfterTheColliderJoinedIsWhatTheRaySees) {
  // The slabs end at x 2, so at x 10 the strip is all that this ray can meet.
  GameObject* strip = Box("Strip", {10, 0, 0}, {2, 0.2f, 6}, true);  // joins on Default
  strip->SetLayer(LayerMask::NameToLayer("Pool"));                  // as a pool does when it wakes
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, LayerMask::GetMask({"Pool"}), &hit));
  EXPECT_EQ(hit.gameObject, strip);
}

TEST_F(PhysicsTest, TheRunnersDownwardRayFindsThePoolItStandsInButNotItself) {
  // The pool covers x -1 to 1 and z 6 to 14. The player is therefore outside it at z 0, inside at
  // z 8, and beside it again at x 1.5.
  GameObject* pool = Box("Pool", {0, 0.05f, 10}, {2, 0.1f, 8}, true);
  pool->SetLayer(LayerMask::NameToLayer("Pool"));
  Box("Ground", {0, -0.5f, 10}, {6, 1, 40}, false);
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  uint32_t checkMask = LayerMask::GetMask({"Pool"});
  auto standsInPool = [&] {
    RaycastHit hit;
    // The ray starts 1 above the feet, at the centre of the capsule. The mask holds only the Pool
    // layer, which leaves out the player and the ground.
    Vec3 from = player->GetTransform()->Position() + Vec3(0, 1, 0);
    return Physics::Raycast(from, {0, -1, 0}, Physics::INFINITY_DISTANCE, checkMask, &hit) && hit.gameObject == pool;
  };

  EXPECT_FALSE(standsInPool());
  player->GetComponent<Rigidbody>()->MovePosition({0, 0, 8});
  // The step lets the kinematic body arrive before the next ray is cast from its position.
  Steps(1);
  EXPECT_TRUE(standsInPool());
  player->GetComponent<Rigidbody>()->MovePosition({1.5f, 0, 8});
  Steps(1);
  EXPECT_FALSE(standsInPool());
}

TEST_F(PhysicsTest, ARayDoesNotMeetTheColliderItStartsIn) {
  // The ray starts at the centre of the cube, and leaving it through the bottom face is no hit
  // either.
  Box("Cloud", {0, 0, 0}, {4, 4, 4}, false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, ARayWithoutDirectionLogsAndMeetsNothing) {
  Box("Ground", {0, 0, 0}, {4, 1, 4}, false);
  LogCapture capture;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Physics.Raycast: the direction is zero"));
}

using Kind = ColliderShape::Kind;

// Where a downward ray from y = 10 meets the top of a collider, with centre
// offsets and object scale applied.
struct ShapeCase {
  const char* name;
  Kind kind;
  Vec3 center;
  Vec3 scale;
  // The long axis of a capsule: 0 for x, 1 for y, 2 for z. The other kinds do not use it.
  int direction;
  float topY;
};

// Unscaled, a box is 1 high, a sphere has radius 0.5, and a capsule is 2 high with radius 0.5.
// Scale also acts on the centre: the box scaled by 3 has its centre at 1 * 3 and its top 1.5 above
// that, at 4.5. A sphere stays round by taking its largest scale, so 0.5 * 4 gives 2.0.
const ShapeCase SHAPE_CASES[] = {
    {"unit box", Kind::Box, {0, 0, 0}, {1, 1, 1}, 1, 0.5f},
    {"box raised by its centre", Kind::Box, {0, 2, 0}, {1, 1, 1}, 1, 2.5f},
    {"box scaled up", Kind::Box, {0, 1, 0}, {1, 3, 1}, 1, 4.5f},
    {"sphere", Kind::Sphere, {0, 0, 0}, {1, 1, 1}, 1, 0.5f},
    {"sphere takes the largest scale", Kind::Sphere, {0, 0, 0}, {4, 1, 1}, 1, 2.0f},
    {"upright capsule", Kind::Capsule, {0, 0, 0}, {1, 1, 1}, 1, 1.0f},
    {"capsule lying along z", Kind::Capsule, {0, 0, 0}, {1, 1, 1}, 2, 0.5f},
    {"capsule lying along x, raised", Kind::Capsule, {0, 1, 0}, {1, 1, 1}, 0, 1.5f},
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ARayMeetsTheShapeWhereItsMeasuresPutIt) {
  const ShapeCase& c = GetParam();
  GameObject* object = GameObject::Create("Shape");
  object->GetTransform()->SetLocalScale(c.scale);
  Collider* collider = nullptr;
  switch (c.kind) {
    case Kind::Box: collider = object->AddComponent<BoxCollider>(); break;
    case Kind::Sphere: collider = object->AddComponent<SphereCollider>(); break;
    case Kind::Capsule: {
      auto* capsule = object->AddComponent<CapsuleCollider>();
      capsule->SetDirection(c.direction);
      collider = capsule;
      break;
    }
  }
  // The measures are set before any ray or step, so the first ray already sees them and no step is
  // needed.
  collider->SetCenter(c.center);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit));
  EXPECT_NEAR(hit.point.y, c.topY, 0.01f);
}

// CaseName reads the name field, and test names must be unique, so the case names have to differ
// even after their spaces and commas become underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(SHAPE_CASES), CaseName());

TEST_F(PhysicsTest, AColliderGrowsWithItsObjectsScaleChangedLater) {
  GameObject* object = Box("Pad", {0, 0, 0}, {1, 1, 1}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);
  // Unlike a size set on the collider, the object's scale reaches the next ray without a step:
  // half of 4 puts the top at 2.0.
  object->GetTransform()->SetLocalScale({1, 4, 1});
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 0.01f);
}

// Measures are read when the world steps; moves reach a ray cast at once.
TEST_F(PhysicsTest, NewMeasuresReachRayCastsFromTheNextStepAndMovesAtOnce) {
  GameObject* object = Box("Pad", {0, 0, 0}, {1, 1, 1}, false);
  auto* box = object->GetComponent<BoxCollider>();
  // Gives the height of the first surface below y 10. A miss gives -100, far from any top expected
  // here.
  const auto top = [] {
    RaycastHit hit;
    return Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit)
               ? hit.point.y
               : -100.0f;
  };
  EXPECT_NEAR(top(), 0.5f, 0.01f);
  // The top stays at 0.5 after this set until the step makes it 2.0. Raising the object by 1 shows
  // at once as 3.0, and moving the centre by 1 needs a step again to give 4.0. The box has no
  // Rigidbody, so it does not fall during the steps.
  box->SetSize({1, 4, 1});
  EXPECT_NEAR(top(), 0.5f, 0.01f);
  Steps(1);
  EXPECT_NEAR(top(), 2.0f, 0.01f);
  object->GetTransform()->SetPosition({0, 1, 0});
  EXPECT_NEAR(top(), 3.0f, 0.01f);
  box->SetCenter({0, 1, 0});
  Steps(1);
  EXPECT_NEAR(top(), 4.0f, 0.01f);
}

// The world looks at a built collider's measures again only after a set: each
// setter must say so. The ray ignores triggers, so a solid made a trigger
// drops out of it.
TEST_F(PhysicsTest, EachMeasureSetOnABuiltColliderReachesTheWorldAtTheNextStep) {
  struct Case {
    const char* what;
    Collider* (*make)(GameObject*);
    void (*set)(Collider*);
    float topBefore, topAfter;
  };
  // A capsule's height includes its round ends, so 6 puts the top at 3.0. A radius of 1.5 is more
  // than half the height of 2, which leaves a ball with its top at 1.5. Laid along x, the capsule
  // rises only by its radius of 0.5.
  const Case cases[] = {
      {"a sphere's radius", [](GameObject* o) -> Collider* { return o->AddComponent<SphereCollider>(); },
       [](Collider* c) { static_cast<SphereCollider*>(c)->SetRadius(2); }, 0.5f, 2.0f},
      {"a capsule's height", [](GameObject* o) -> Collider* { return o->AddComponent<CapsuleCollider>(); },
       [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetHeight(6); }, 1.0f, 3.0f},
      {"a capsule's radius", [](GameObject* o) -> Collider* { return o->AddComponent<CapsuleCollider>(); },
       [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetRadius(1.5f); }, 1.0f, 1.5f},
      {"a capsule's direction", [](GameObject* o) -> Collider* { return o->AddComponent<CapsuleCollider>(); },
       [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetDirection(CapsuleCollider::X_AXIS); }, 1.0f, 0.5f},
      {"a box's trigger flag", [](GameObject* o) -> Collider* { return o->AddComponent<BoxCollider>(); },
       [](Collider* c) { c->SetIsTrigger(true); }, 0.5f, -100.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Objects of earlier cases stay in the world, so each case moves 10 further along x, clear of
    // the others.
    x += 10;
    GameObject* object = GameObject::Create(c.what);
    object->GetTransform()->SetPosition({x, 0, 0});
    Collider* collider = c.make(object);
    const auto top = [x] {
      RaycastHit hit;
      return Physics::Raycast({x, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit,
                              Physics::TriggerQuery::Ignore)
                 ? hit.point.y
                 : -100.0f;
    };
    // This step makes sure the collider is built, so the set below has to reach one that the world
    // already knows.
    Steps(1);
    EXPECT_NEAR(top(), c.topBefore, 0.01f) << c.what << ", built";
    c.set(collider);
    Steps(1);
    EXPECT_NEAR(top(), c.topAfter, 0.01f) << c.what << ", after the set and a step";
  }
}

TEST_F(PhysicsTest, ACapsuleWithABadDirectionLogsAndStandsUpright) {
  GameObject* object = GameObject::Create("Pillar");
  object->AddComponent<CapsuleCollider>()->SetDirection(5);
  // The capture starts after SetDirection, so the warning it catches comes from the ray cast below
  // and not from the setter.
  LogCapture capture;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::INFINITY_DISTANCE, Physics::ALL_LAYERS, &hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "CapsuleCollider: direction 5 on Pillar is not 0, 1 or 2; using 1"));
}

}  // namespace
}  // namespace physics_test
