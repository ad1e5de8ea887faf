/*
 * Checks when trigger contacts are reported, to whom and in what order. Scenes are built from the
 * shared helpers, and recorder components append to one log, so its order is the order of delivery
 * across all objects. Contacts are found during a physics step, so a test changes the scene,
 * steps, and then compares the log or the contact count. Several tests change the scene from
 * inside a callback, where a contact already found may no longer be delivered. The last test runs
 * the frame loop instead of bare physics steps, to place the callbacks within a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/time/FrameLoop.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerEnterFiresOncePerContactAndAgainAfterLeavingAndReentering) {
  GameObject* coin = Box("Coin", {0, 1, 5}, {1, 1, 1}, true);
  Record(coin, "coin");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  auto* body = player->GetComponent<Rigidbody>();

  Steps(3);
  EXPECT_TRUE(log.empty());

  // The coin spans z = 4.5 to 5.5 and the capsule reaches 0.5 around its position, so z = 5 is
  // well inside, while z = 0 and z = 10 are both clear of it.
  body->MovePosition({0, 0, 5});
  Steps(1);
  EXPECT_EQ(log, Strings{"coin hit Player"});
  Steps(10);  // staying inside says nothing more
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(Physics::Get().ContactCount(), 1);

  body->MovePosition({0, 0, 10});
  Steps(2);
  EXPECT_EQ(Physics::Get().ContactCount(), 0);
  body->MovePosition({0, 0, 5});
  Steps(2);
  EXPECT_EQ(log, (Strings{"coin hit Player", "coin hit Player"}));
}

TEST_F(PhysicsTest, TriggerEnterReachesEveryComponentOfBothObjectsWithTheOtherCollider) {
  GameObject* item = Box("Item", {0, 1, 0.5f}, {1, 1, 1}, true);
  Record(item, "item A");
  Record(item, "item B");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  Record(player, "player A");
  Record(player, "player B");

  Steps(1);

  // The exact order is part of the check: the trigger's object hears first, then the other one,
  // and the components of each object in the order they were added.
  EXPECT_EQ(log, (Strings{"item A hit Player", "item B hit Player", "player A hit Item", "player B hit Item"}));
}

// Which pairs report a contact: a trigger must take part, and at least one
// side must be a rigid body (static scenery never touches static scenery).
struct PairCase {
  const char* name;
  bool firstIsTrigger;
  const char* firstBody;  // "", "kinematic" or "dynamic"
  bool secondIsTrigger;
  const char* secondBody;
  bool reports;
};

const PairCase PAIR_CASES[] = {
    {"static trigger and kinematic body", true, "", false, "kinematic", true},
    {"static trigger and dynamic body", true, "", false, "dynamic", true},
    {"trigger on a kinematic body and static box", true, "kinematic", false, "", true},
    {"trigger on a dynamic body and static box", true, "dynamic", false, "", true},
    {"two triggers, one on a body", true, "", true, "kinematic", true},
    {"static trigger and static box", true, "", false, "", false},
    {"two static triggers", true, "", true, "", false},
    {"static box and kinematic body", false, "", false, "kinematic", false},
    {"two kinematic bodies, no trigger", false, "kinematic", false, "kinematic", false},
};

class PairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// An empty body string leaves the object static, and a string other than "kinematic" gives a
// dynamic body. Gravity is off so that a dynamic member stays beside its partner. The sphere keeps
// its default radius, which has to be large enough to overlap a neighbour 0.5 away.
GameObject* PairMember(const std::string& name, const Vec3& position, bool isTrigger, const std::string& body) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetPosition(position);
  if (!body.empty()) {
    auto* rb = object->AddComponent<Rigidbody>();
    rb->isKinematic = body == "kinematic";
    rb->useGravity = false;
  }
  auto* sphere = object->AddComponent<SphereCollider>();
  sphere->SetIsTrigger(isTrigger);
  return object;
}

TEST_P(PairTest, ReportsAContactOnlyWhenATriggerAndABodyTakePart) {
  const PairCase& c = GetParam();
  Record(PairMember("First", {0, 0, 0}, c.firstIsTrigger, c.firstBody), "first");
  Record(PairMember("Second", {0.5f, 0, 0}, c.secondIsTrigger, c.secondBody), "second");

  Steps(2);

  // Sorted because the trigger may be on either side, which changes who hears first. A reported
  // contact must reach both sides, and a silent pair must leave the log empty.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (c.reports ? Strings{"first hit Second", "second hit First"} : Strings{}));
}

// CaseName turns spaces and commas into '_', and the resulting names have to stay unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Pairs, PairTest, ::testing::ValuesIn(PAIR_CASES), CaseName());

TEST_F(PhysicsTest, ADeactivatedObjectGetsNoContactAndRejoinsWhenActivatedAgain) {
  GameObject* key = Box("Key", {0, 1, 5}, {1, 1, 1}, true);
  Record(key, "key");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  Record(player, "player");
  Steps(1);
  EXPECT_EQ(Physics::Get().ColliderCount(), 2);

  key->SetActive(false);
  // The count drops at once, without a step. The player is then moved to where the key stands, so
  // only the key being inactive keeps the log empty.
  EXPECT_EQ(Physics::Get().ColliderCount(), 1);
  player->GetComponent<Rigidbody>()->MovePosition({0, 0, 5});
  Steps(3);
  EXPECT_TRUE(log.empty());

  key->SetActive(true);  // still overlapping: the contact begins now
  Steps(1);
  EXPECT_EQ(log, (Strings{"key hit Player", "player hit Key"}));
}

TEST_F(PhysicsTest, AContactStartsAfreshWhenTheBodyIsSwitchedOffAndOnInside) {
  GameObject* pool = Box("Pool", {0, 0, 0}, {2, 2, 2}, true);
  Record(pool, "pool");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  Steps(2);
  // Neither object moves in this test, so the second entry can only come from switching the player
  // off and on again.
  player->SetActive(false);
  Steps(2);
  player->SetActive(true);
  Steps(2);
  EXPECT_EQ(log, (Strings{"pool hit Player", "pool hit Player"}));
}

TEST_F(PhysicsTest, ADestroyedObjectLeavesThePhysicsWorldForGood) {
  GameObject* obstacle = Box("Obstacle", {0, 1, 5}, {1, 1, 1}, true);
  Record(obstacle, "obstacle");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  Steps(1);

  GameObject::Destroy(obstacle);
  World::Get().FlushDestroyed();
  EXPECT_EQ(Physics::Get().ColliderCount(), 1);
  // The ray goes down through the obstacle's old place. It is cast while the player is still at z
  // = 0; after the move below it would meet the player's capsule instead.
  EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}));
  player->GetComponent<Rigidbody>()->MovePosition({0, 0, 5});
  Steps(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DestroyingAnObjectInsideATriggerEndsItsContact) {
  GameObject* pool = Box("Pool", {0, 0, 0}, {2, 2, 2}, true);
  Capsule("Player", {0, 0, 0}, true);
  Steps(1);
  EXPECT_EQ(Physics::Get().ContactCount(), 1);
  GameObject::Destroy(pool);
  World::Get().FlushDestroyed();
  // The contact is gone as soon as the destruction is flushed, before another step has run.
  EXPECT_EQ(Physics::Get().ContactCount(), 0);
  Steps(1);
  EXPECT_EQ(Physics::Get().ContactCount(), 0);
}

// The game's pick-ups switch their own object off when collected.
class CollectOnce : public Component {
 public:
  explicit CollectOnce(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_->push_back(Name() + " collected by " + other.Name());
    GetGameObject()->SetActive(false);
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(PhysicsTest, APickUpThatSwitchesItselfOffIsCollectedOnceEvenWhenTwoCollidersTouchIt) {
  GameObject* item = Box("Item", {0, 1, 0}, {1, 1, 1}, true);
  item->AddComponent<CollectOnce>(&log);
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  // The capsule and this sphere both overlap the item, which makes two contacts in one step.
  // Delivering the first switches the item off, so the second must be dropped for both sides: the
  // player's recorder also hears only once.
  auto* second = player->AddComponent<SphereCollider>();
  second->SetCenter({0, 1, 0});
  Record(player, "player");

  Steps(3);

  // The other side still hears of the contact that switched the item off.
  EXPECT_EQ(log, (Strings{"Item collected by Player", "player hit Item"}));
  EXPECT_FALSE(item->ActiveSelf());
}

TEST_F(PhysicsTest, ACallbackThatSwitchesOffAnotherTriggerKeepsThatTriggersContactFromBeingDelivered) {
  class SwitchOff : public Component {
   public:
    explicit SwitchOff(GameObject* target) : target_(target) {}
    void OnTriggerEnter(Collider&) override { target_->SetActive(false); }
    GameObject* target_;
  };
  GameObject* first = Box("First", {0, 1, 0}, {1, 1, 1}, true);
  GameObject* second = Box("Second", {0, 1, 0.2f}, {1, 1, 1}, true);
  // Each trigger switches the other off, so the test holds whichever is heard first. Both overlap
  // the player, and neither has a body, so they make no contact with each other. The recorders are
  // added after the switches, so an entry also shows that the remaining components of the
  // surviving trigger were still called.
  first->AddComponent<SwitchOff>(second);
  second->AddComponent<SwitchOff>(first);
  Record(first, "first");
  Record(second, "second");
  Capsule("Player", {0, 0, 0}, true);

  Steps(2);

  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(first->ActiveSelf() && second->ActiveSelf());
  // The trigger heard first switched the other off, and only it was heard.
  EXPECT_NE(first->ActiveSelf(), second->ActiveSelf());
  EXPECT_EQ(log[0], std::string(first->ActiveSelf() ? "first" : "second") + " hit Player");
}

TEST_F(PhysicsTest, AnObjectSwitchedOffByTheTriggersCallbackDoesNotHearOfTheContact) {
  class HidePlayer : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { other.GetGameObject()->SetActive(false); }
  };
  GameObject* hole = Box("Hole", {0, 1, 0}, {1, 1, 1}, true);
  // This runs before the hole's own recorder, which still hears because the hole stays active. The
  // player's side comes after the trigger's, and by then the player is inactive, so its recorder
  // is skipped.
  hole->AddComponent<HidePlayer>();
  Record(hole, "hole");
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  Record(player, "player");

  Steps(2);

  EXPECT_EQ(log, Strings{"hole hit Player"});
  EXPECT_FALSE(player->ActiveSelf());
}

TEST_F(PhysicsTest, ColliderFieldsSetAfterAddComponentAreUsedAtTheNextStep) {
  GameObject* gate = GameObject::Create("Door");
  gate->GetTransform()->SetPosition({0, 1, 5});
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({6, 2, 1});  // set once the component is already in the world
  Record(gate, "door");
  // The capsule spans x = 2 to 3, so it is met only if the box reaches more than 2 units from its
  // centre; the width of 6 set above reaches 3.
  Capsule("Player", {2.5f, 0, 5}, true);

  Steps(1);

  EXPECT_EQ(log, Strings{"door hit Player"});
}

TEST_F(PhysicsTest, ATriggerMovedByItsTransformMeetsTheBodyWhereItWasPut) {
  GameObject* coin = Box("Coin", {0, 1, 20}, {1, 1, 1}, true);
  Record(coin, "coin");
  Capsule("Player", {0, 0, 0}, true);
  Steps(2);
  EXPECT_TRUE(log.empty());

  coin->GetTransform()->SetPosition({0, 1, 0.3f});  // what a tween does between steps
  Steps(1);

  EXPECT_EQ(log, Strings{"coin hit Player"});
}

// Only colliders whose pose went stale are looked at in a step: one moved by
// an ancestor, by a re-parenting, or read between the move and the step
// (which refreshes its pose) must still be found moved.
TEST_F(PhysicsTest, ATriggerMovedThroughItsParentOrAReparentingIsFoundMoved) {
  struct Case {
    const char* name;
    void (*move)(GameObject* holder, GameObject* coin, GameObject* elsewhere);
  } cases[] = {
      {"the parent moved", [](GameObject* holder, GameObject*, GameObject*) { holder->GetTransform()->SetPosition({0, 0, -19.7f}); }},
      {"the parent moved, the pose read before the step",
       [](GameObject* holder, GameObject* coin, GameObject*) {
         holder->GetTransform()->SetPosition({0, 0, -19.7f});
         (void)coin->GetTransform()->Position();
       }},
      {"re-parented where the body is",
       [](GameObject*, GameObject* coin, GameObject* elsewhere) { coin->GetTransform()->SetParent(elsewhere->GetTransform(), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test, so the objects and log entries of the case before have to go
    // first.
    World::Get().Clear();
    log.clear();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->GetTransform()->SetPosition({0, 0, -19.7f});
    GameObject* coin = Box("Coin", {0, 1, 20}, {1, 1, 1}, true);
    // Passing false keeps the coin's local position (0, 1, 20) under its new parent. With a parent
    // at z = -19.7 the coin is therefore at 20 - 19.7 = 0.3, overlapping the player, whichever way
    // the case gets it there.
    coin->GetTransform()->SetParent(holder->GetTransform(), false);
    Record(coin, "coin");
    Capsule("Player", {0, 0, 0}, true);
    Steps(2);
    EXPECT_TRUE(log.empty());
    c.move(holder, coin, elsewhere);
    Steps(1);
    EXPECT_EQ(log, Strings{"coin hit Player"});
  }
}

TEST_F(PhysicsTest, AColliderOnAChildOfABodyMovesWithItAndReportsToBothObjects) {
  GameObject* player = GameObject::Create("Player");
  auto* body = player->AddComponent<Rigidbody>();
  body->isKinematic = true;
  GameObject* feet = GameObject::Create("Feet", player->GetTransform());
  feet->GetTransform()->SetLocalPosition({0, 0.5f, 0});
  feet->AddComponent<SphereCollider>();
  Record(player, "player");
  Record(feet, "feet");
  GameObject* pool = Box("Pool", {0, 0, 8}, {2, 1, 2}, true);
  Record(pool, "pool");

  body->MovePosition({0, 0, 8});
  Steps(2);

  // The pool is told of the object that holds the collider, Feet, and not of the body's object. On
  // the other side the collider's object hears before the body's.
  EXPECT_EQ(log, (Strings{"pool hit Feet", "feet hit Pool", "player hit Pool"}));
}

TEST_F(PhysicsTest, TriggerCallbacksComeAfterTheFixedStepCallbacksOfTheSameStep) {
  class Mover : public Component {
   public:
    explicit Mover(std::vector<std::string>* log) : log_(log) {}
    void FixedUpdate() override {
      log_->push_back("fixed step");
      auto* body = GetComponent<Rigidbody>();
      body->MovePosition(GetTransform()->Position() + Vec3(0, 0, 0.5f));
    }
    std::vector<std::string>* log_;
  };
  GameObject* player = Capsule("Player", {0, 0, 0}, true);
  player->AddComponent<Mover>(&log);
  // The coin's near face is at z = 1.4 and the capsule reaches 0.5 ahead. The first move brings
  // its front to 1.0, the second to 1.5, which is inside. If contacts were found before the fixed
  // callbacks ran, a third "fixed step" would come ahead of the hit.
  Record(Box("Coin", {0, 1, 1.5f}, {0.2f, 0.2f, 0.2f}, true), "coin");

  FrameLoop::Get().Tick(0.0f);  // Start runs
  for (int i = 0; i < 4; ++i) FrameLoop::Get().Tick(0.02f);

  // The coin is entered by the move of the second step, and heard of within it.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "fixed step");
  EXPECT_EQ(log[1], "fixed step");
  EXPECT_EQ(log[2], "coin hit Player");
  EXPECT_EQ(std::count(log.begin(), log.end(), "coin hit Player"), 1);
}

}  // namespace
}  // namespace physics_test
