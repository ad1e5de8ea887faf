// GetComponent remembers its answers per type; these cases change an object's
// components between two lookups of the same type and expect the fresh answer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace engine;
using engine::test::SceneFixture;

struct Shape : Component {};
struct Box : Shape {};
struct Ball : Shape {};
struct Unrelated : Component {};

class ComponentLookupTest : public SceneFixture {};

TEST_F(ComponentLookupTest, AComponentAddedAfterAMissIsFound) {
  GameObject* go = GameObject::Create("Thing");
  go->AddComponent<Unrelated>();
  ASSERT_EQ(go->GetComponent<Shape>(), nullptr);
  ASSERT_EQ(go->GetComponent<Box>(), nullptr);
  Box* box = go->AddComponent<Box>();
  EXPECT_EQ(go->GetComponent<Box>(), box);
  EXPECT_EQ(go->GetComponent<Shape>(), box);  // a base type finds the derived one
  EXPECT_EQ(go->GetComponent<Ball>(), nullptr);
  const GameObject* seenConst = go;
  EXPECT_EQ(seenConst->GetComponent<const Shape>(), box);
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsGoneAtOnceAndTheNextOfItsTypeTakesItsPlace) {
  GameObject* go = GameObject::Create("Thing");
  Box* first = go->AddComponent<Box>();
  Ball* second = go->AddComponent<Ball>();
  ASSERT_EQ(go->GetComponent<Shape>(), first);
  GameObject::Destroy(first);
  EXPECT_EQ(go->GetComponent<Box>(), nullptr);  // marked, not yet removed
  EXPECT_EQ(go->GetComponent<Shape>(), second);
  World::Get().FlushDestroyed();
  EXPECT_EQ(go->GetComponent<Box>(), nullptr);
  EXPECT_EQ(go->GetComponent<Shape>(), second);
  Box* again = go->AddComponent<Box>();
  EXPECT_EQ(go->GetComponent<Box>(), again);
  EXPECT_EQ(go->GetComponent<Shape>(), second);  // still the first in the list
}

TEST_F(ComponentLookupTest, EachObjectAnswersForItsOwnComponents) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Box* boxA = a->AddComponent<Box>();
  ASSERT_EQ(a->GetComponent<Box>(), boxA);
  EXPECT_EQ(b->GetComponent<Box>(), nullptr);
  Box* boxB = b->AddComponent<Box>();
  EXPECT_EQ(b->GetComponent<Box>(), boxB);
  EXPECT_EQ(a->GetComponent<Box>(), boxA);
}

}  // namespace
