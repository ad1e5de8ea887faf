/*
 * Writes small JSON templates and scenes to temporary asset files, or builds them in memory, then
 * instantiates, clones, describes or loads them and checks the resulting object tree. Three things
 * are observed: the tree in the shared World, the hook lines that probe components write to a
 * shared journal, and the captured log. Since the World and journal outlive a single test, the
 * fixture empties them around each one. Expected journal and log contents are mostly exact, so an
 * extra hook call or message fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Scenes.h"
#include "engine/template/Template.h"
#include "engine/template/Templates.h"
#include "tests/support/Journal.h"
#include "tests/support/TempAssets.h"

using namespace engine;
using engine::test::Journal;
using engine::test::Lines;

// Writes what it sees when its hooks run: "<object>.<hook>" and, on Awake,
// its label, its object's child count and where its target points.
struct TmplProbe : Component {
  COMPONENT_TYPE();
  std::string label;
  int count = 0;
  // References are written in JSON as paths such as "B/B1" or "." and become object pointers only
  // once the tree exists, so what Awake sees here shows whether resolution came first.
  ObjectRef target;
  std::vector<ObjectRef> targets;

  void Awake() override {
    // An unset or unresolved reference is journalled as "-", which also keeps Awake from calling
    // Name() through a null object.
    std::string seen = target ? target.Get()->Name() : std::string("-");
    // The child count is taken at the moment of waking. A parent woken before its children were
    // attached would report children=0, so this number proves that the tree was already whole.
    Journal().push_back(Name() + ".Awake " + label + " children=" + std::to_string(GetTransform()->ChildCount()) +
                        " target=" + seen);
  }
  void OnEnable() override { Journal().push_back(Name() + ".OnEnable"); }
};
// The strings are the keys used under "fields" in JSON and the names that appear in log messages,
// so renaming one means changing the templates and the expected texts below.
REGISTER_COMPONENT(TmplProbe, Field("label", &TmplProbe::label), Field("count", &TmplProbe::count),
                   Field("target", &TmplProbe::target), Field("targets", &TmplProbe::targets));

// The default speed is 1 rather than 0, so a field left at its default can be told from one that
// was overwritten with zero.
struct TmplSpeed : Component {
  COMPONENT_TYPE();
  float speed = 1;
  Vec3 offset{0, 0, 0};
};
REGISTER_COMPONENT(TmplSpeed, Field("speed", &TmplSpeed::speed), Field("offset", &TmplSpeed::offset));

// Not registered: a clone cannot copy it.
struct TmplUnregistered : Component {};

namespace {

class TemplatesTest : public ::testing::Test {
 protected:
  // The World is a singleton and may still hold objects from other code. The journal is emptied
  // after it, so anything written while the World clears does not reach the test.
  void SetUp() override {
    World::Get().Clear();
    Journal().clear();
  }
  void TearDown() override { World::Get().Clear(); }
  // Returns the lines gathered so far and starts afresh, so successive calls in a test each see
  // only the hooks run since the previous call.
  static Lines Take() { return engine::test::TakeJournal(); }
  static Vec3 V(float x, float y, float z) { return Vec3(x, y, z); }

  ::test::TempAssets assets;
  // Being a fixture member, the capture exists before SetUp and until after TearDown. Tests use it
  // both to find a message and to count lines, which shows that nothing else was said.
  LogCapture log;
};

// The suffix goes on the instantiated root alone: the path "Shine/Spark" would not be found if
// descendants were renamed too. Without a "name" in the JSON, the last part of the path is used,
// so "Prefab/key" gives "key(Clone)".
TEST_F(TemplatesTest, TheRootIsNamedAfterTheTemplateWithCloneAndChildrenKeepTheirNames) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin", "children": [{"name": "Shine", "children": [{"name": "Spark"}]}]})J");
  assets.Write("Prefab/key.json", R"J({"children": [{"name": "Mesh"}]})J");  // no name: the file's

  GameObject* coin = Templates::Instantiate("Prefab/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name(), "Coin(Clone)");
  EXPECT_NE(coin->GetTransform()->Find("Shine/Spark"), nullptr);
  GameObject* second = Templates::Instantiate("Prefab/Coin");
  EXPECT_EQ(second->Name(), "Coin(Clone)");
  EXPECT_NE(second, coin);
  EXPECT_EQ(Templates::Instantiate("Prefab/key")->Name(), "key(Clone)");
  // Two coins and one key, each built without a parent, make three roots. A cached template must
  // therefore give a new object on each call.
  EXPECT_EQ(World::Get().Roots().size(), 3u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplatesTest, TheRootIsPlacedLocallyUnderItsParent) {
  assets.Write("Prefab/Coin.json",
               R"J({"tag": "Coin", "layer": "Pickup", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]})J");
  GameObject* holder = GameObject::Create("Holder");
  // The parent is moved off the origin so that local and world positions differ: local (1, 2, 3)
  // under x = 10 must give world (11, 2, 3). With the parent at zero, mixing up the two would go
  // unnoticed.
  holder->GetTransform()->SetLocalPosition(V(10, 0, 0));
  GameObject* coin = Templates::Instantiate("Prefab/Coin", holder->GetTransform());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetTransform()->Parent(), holder->GetTransform());
  EXPECT_EQ(coin->GetTransform()->LocalPosition(), V(1, 2, 3));
  EXPECT_EQ(coin->GetTransform()->Position(), V(11, 2, 3));
  // The angle is compared with a tolerance because it is a floating-point value that need not come
  // back as exactly 90.
  EXPECT_NEAR(coin->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(coin->GetTransform()->LocalScale(), V(2, 2, 2));
  EXPECT_EQ(coin->Tag(), "Coin");
  EXPECT_EQ(coin->Layer(), LayerMask::NameToLayer("Pickup"));
  // Only the holder counts as a root. A coin that was parented but also left in the root list
  // would make this 2.
  EXPECT_EQ(World::Get().Roots().size(), 1u);
}

// The root's target "B/B1" names an object that comes last in the file, so it can print target=B1
// only if references are resolved after the whole tree is built and before the first Awake.
TEST_F(TemplatesTest, FieldsAreSetBeforeAwakeAndHooksRunInTreeOrderOnceTheTreeIsWhole) {
  assets.Write("Prefab/Tree.json", R"J({
    "name": "Root",
    "components": [{"type": "TmplProbe", "fields": {"label": "root", "target": "B/B1"}}],
    "children": [
      {"name": "A", "components": [{"type": "TmplProbe", "fields": {"label": "a", "target": "."}},
                                   {"type": "TmplProbe", "fields": {"label": "a2"}}],
       "children": [{"name": "A1", "components": [{"type": "TmplProbe", "fields": {"label": "a1"}}]}]},
      {"name": "B", "children": [{"name": "B1", "components": [{"type": "TmplProbe", "fields": {"label": "b1"}}]}]}
    ]})J");
  GameObject* root = Templates::Instantiate("Prefab/Tree");
  ASSERT_NE(root, nullptr);
  // The order is depth first, parent before child, with components in file order. Each component
  // gets its Awake and OnEnable together, rather than all Awakes running first. The second probe
  // on A has no target, hence "-".
  EXPECT_EQ(Take(), (Lines{
                        "Root(Clone).Awake root children=2 target=B1",
                        "Root(Clone).OnEnable",
                        "A.Awake a children=1 target=Root(Clone)",
                        "A.OnEnable",
                        "A.Awake a2 children=1 target=-",
                        "A.OnEnable",
                        "A1.Awake a1 children=0 target=-",
                        "A1.OnEnable",
                        "B1.Awake b1 children=0 target=-",
                        "B1.OnEnable",
                    }));
  EXPECT_TRUE(log.Lines().empty());
}

// Covers three separate reasons to wait: an inactive ancestor, the object's own inactive flag, and
// a disabled component. An inactive root holds back the hooks of its whole subtree, even those of
// children that are active themselves.
TEST_F(TemplatesTest, InactiveObjectsAndDisabledComponentsWaitForActivation) {
  assets.Write("Prefab/Sleepy.json", R"J({
    "name": "Sleepy", "active": false,
    "components": [{"type": "TmplProbe", "fields": {"label": "root"}}],
    "children": [{"name": "Off", "active": false, "components": [{"type": "TmplProbe", "fields": {"label": "off"}}]},
                 {"name": "Quiet", "components": [{"type": "TmplProbe", "enabled": false, "fields": {"label": "quiet"}}]}]})J");
  GameObject* root = Templates::Instantiate("Prefab/Sleepy");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(Take().empty());

  root->SetActive(true);
  // Activating the root wakes Quiet, whose component is disabled: it gets Awake but no OnEnable.
  // Off stays silent because its own flag is still false.
  EXPECT_EQ(Take(), (Lines{"Sleepy(Clone).Awake root children=2 target=-", "Sleepy(Clone).OnEnable",
                           "Quiet.Awake quiet children=0 target=-"}));
  // Find must reach inactive objects too, otherwise this chain would dereference null.
  GameObject* off = root->GetTransform()->Find("Off")->GetGameObject();
  EXPECT_FALSE(off->ActiveSelf());
  off->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"Off.Awake off children=0 target=-", "Off.OnEnable"}));
}

// An entry with "template" builds the referenced tree and then applies the keys written beside the
// reference. Keys left out keep the nested template's values, so Coin1 takes position (1, 2, 3)
// but retains the tag "Coin".
TEST_F(TemplatesTest, NestedTemplatesTakeTheOverridesOfTheirReference) {
  assets.Write("Prefab/Coin.json", R"J({
    "name": "Coin", "tag": "Coin", "position": [5, 5, 5],
    "components": [{"type": "TmplProbe", "fields": {"label": "coin", "target": "Shine"}}],
    "children": [{"name": "Shine"}]})J");
  assets.Write("Prefab/Level/Level_1.json", R"J({
    "name": "Level_1",
    "components": [{"type": "TmplProbe", "fields": {"label": "level", "targets": ["Coins/Coin1/Shine", "Coins/Coin"]}}],
    "children": [{"name": "Coins", "children": [
      {"template": "Prefab/Coin", "name": "Coin1", "position": [1, 2, 3]},
      {"template": "Prefab/Coin"},
      {"template": "Prefab/Coin", "name": "Hidden", "active": false, "tag": "Spare"}]}]})J");

  // The paths in "targets" use the names after overriding: "Coins/Coin1/Shine" works although the
  // coin template calls its root "Coin".
  GameObject* level = Templates::Instantiate("Prefab/Level/Level_1");
  ASSERT_NE(level, nullptr);
  Transform* coins = level->GetTransform()->Find("Coins");
  // This stops the test before GetChild is asked for indices that do not exist. The three children
  // stand in file order.
  ASSERT_EQ(coins->ChildCount(), 3);
  Transform* coin1 = coins->GetChild(0);
  Transform* plain = coins->GetChild(1);
  Transform* hidden = coins->GetChild(2);
  EXPECT_EQ(coin1->GetGameObject()->Name(), "Coin1");
  EXPECT_EQ(coin1->LocalPosition(), V(1, 2, 3));
  EXPECT_EQ(coin1->GetGameObject()->Tag(), "Coin");
  EXPECT_EQ(plain->GetGameObject()->Name(), "Coin");  // a nested root keeps its name, no "(Clone)"
  EXPECT_EQ(plain->LocalPosition(), V(5, 5, 5));
  EXPECT_NE(plain->Find("Shine"), nullptr);
  EXPECT_EQ(hidden->GetGameObject()->Name(), "Hidden");
  EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
  EXPECT_EQ(hidden->GetGameObject()->Tag(), "Spare");

  // A reference in the nested template is relative to the nested root.
  EXPECT_EQ(coin1->GetGameObject()->GetComponent<TmplProbe>()->target.GetTransform(), coin1->Find("Shine"));
  EXPECT_EQ(plain->GetGameObject()->GetComponent<TmplProbe>()->target.GetTransform(), plain->Find("Shine"));
  auto& targets = level->GetComponent<TmplProbe>()->targets;
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].GetTransform(), coin1->Find("Shine"));
  // "Coins/Coin" must match the whole name. A prefix match would stop at the earlier sibling Coin1
  // instead of the second child.
  EXPECT_EQ(targets[1].GetTransform(), plain);
  EXPECT_EQ(targets[1].GetComponent<TmplProbe>()->label, "coin");

  // The hidden coin has not woken.
  EXPECT_EQ(Take(), (Lines{"Level_1(Clone).Awake level children=1 target=-", "Level_1(Clone).OnEnable",
                           "Coin1.Awake coin children=1 target=Shine", "Coin1.OnEnable",
                           "Coin.Awake coin children=1 target=Shine", "Coin.OnEnable"}));
  EXPECT_TRUE(log.Lines().empty());
}

// Here the reference sits at the top of the file, not among children. The overrides apply to the
// root, the base's children come along, and the "(Clone)" suffix follows the overriding name.
TEST_F(TemplatesTest, ATemplateMayBeAVariantOfAnother) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin", "children": [{"name": "Shine"}]})J");
  assets.Write("Prefab/BigCoin.json", R"J({"template": "Prefab/Coin", "name": "BigCoin", "scale": [3, 3, 3]})J");
  GameObject* big = Templates::Instantiate("Prefab/BigCoin");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Name(), "BigCoin(Clone)");
  EXPECT_EQ(big->GetTransform()->LocalScale(), V(3, 3, 3));
  EXPECT_NE(big->GetTransform()->Find("Shine"), nullptr);
}

// One bad part must not cost the rest of the tree. Of three components two remain, since only the
// unknown type is dropped, and of three children only "Fine" is left once the missing template and
// the bare 7 are skipped.
TEST_F(TemplatesTest, ProblemsInATemplateAreLoggedAndSkipped) {
  assets.Write("Prefab/Faulty.json", R"J({
    "name": "Faulty",
    "components": [{"type": "Nope"},
                   {"type": "TmplProbe", "fields": {"label": "kept", "bogus": 1, "count": "three", "target": "Nowhere/Deep"}},
                   {"type": "TmplSpeed", "fields": {"speed": 2.5}}],
    "children": [{"template": "Prefab/Missing"}, {"name": "Fine"}, 7]})J");
  GameObject* root = Templates::Instantiate("Prefab/Faulty");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Components().size(), 2u);
  auto* probe = root->GetComponent<TmplProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "kept");
  // The text "three" is not converted, so count keeps its initial 0, while the good label beside
  // it is still applied.
  EXPECT_EQ(probe->count, 0);
  EXPECT_FALSE(probe->target);
  EXPECT_EQ(root->GetComponent<TmplSpeed>()->speed, 2.5f);
  ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(root->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Fine");

  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: unknown component type \"Nope\" on \"Faulty\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ComponentRegistry: TmplProbe has no field bogus"));
  // Said once, when the file loads, however many copies are built from it.
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Templates: Prefab/Faulty has values of the wrong type, left at their defaults: "
                           "\"Faulty\" TmplProbe.count is string, not number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: missing template \"Prefab/Missing\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: an object in a template is not a JSON object"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Templates: no object \"Nowhere/Deep\" for TmplProbe.target on \"Faulty(Clone)\""));
  // Six problems, six lines: this total catches a problem reported twice or an additional message
  // that the Contains checks would overlook.
  EXPECT_EQ(log.Lines().size(), 6u);
}

TEST_F(TemplatesTest, ValuesOfTheWrongTypeAreSaidOnceWhenTheFileLoadsAndEveryCopyTakesItsDefaults) {
  assets.Write("Prefab/Typos.json", R"J({
    "name": "Typos", "position": "here", "active": "yes",
    "components": [{"type": "TmplSpeed", "fields": {"speed": "fast", "offset": [1, "2", 3]}}],
    "children": [{"name": "Kid", "scale": [1, 2], "rotation": {"x": 1}, "tag": 4}]})J");
  // Three copies are built from one file, and the log is checked only after the loop, so a warning
  // made per copy would show up as three lines instead of one.
  for (int copy = 0; copy < 3; ++copy) {
    GameObject* root = Templates::Instantiate("Prefab/Typos");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(root->GetTransform()->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(root->GetComponent<TmplSpeed>()->speed, 1.0f);
    // A vector is taken whole or not at all: [1, "2", 3] leaves the offset at (0, 0, 0), not (1,
    // 0, 3). Likewise a scale of two numbers leaves (1, 1, 1).
    EXPECT_EQ(root->GetComponent<TmplSpeed>()->offset, Vec3(0, 0, 0));
    EXPECT_EQ(root->GetTransform()->GetChild(0)->LocalScale(), Vec3(1, 1, 1));
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  // All the problems of the file share one line, joined by semicolons, with nested objects named
  // by their path, as in "Typos/Kid". The order is not that of the file: "active" precedes
  // "position", and "offset" precedes "speed". The whole text is compared, so reordering the
  // checks breaks this test.
  EXPECT_EQ(log.Lines()[0].text,
            "Templates: Prefab/Typos has values of the wrong type, left at their defaults: "
            "\"Typos\" active is string, not true or false; \"Typos\" position is string, not 3 numbers; "
            "\"Typos\" TmplSpeed.offset is array, not numbers; \"Typos\" TmplSpeed.speed is string, not number; "
            "\"Typos/Kid\" tag is number, not text; \"Typos/Kid\" scale is array, not 3 numbers; "
            "\"Typos/Kid\" rotation is object, not 3 or 4 numbers");
}

// An integer field given a real number beyond any integer (found by the
// template fuzzer: the conversion was undefined) keeps its default.
TEST_F(TemplatesTest, ARealNumberBeyondAnIntegerFieldIsRefused) {
  // 5.6e27 is a number, so a check of the JSON type alone would let it through. The range has to
  // be tested before the conversion to int, because converting an out-of-range floating-point
  // value is undefined in C++.
  assets.Write("Prefab/Huge.json", R"J({"name": "Huge",
    "components": [{"type": "TmplProbe", "fields": {"count": 5.6e27, "label": "kept"}}]})J");
  GameObject* root = Templates::Instantiate("Prefab/Huge");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<TmplProbe>()->count, 0);
  EXPECT_EQ(root->GetComponent<TmplProbe>()->label, "kept");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "Templates: Prefab/Huge has values of the wrong type, left at their defaults: "
            "\"Huge\" TmplProbe.count is out of range");
  // Within the range a real number still reads, truncated as before.
  assets.Write("Prefab/Fits.json", R"J({"components": [{"type": "TmplProbe", "fields": {"count": -2147483648.0}}]})J");
  // The lowest 32-bit int is the boundary that must still be accepted. It is spelled as a
  // subtraction because 2147483648 does not itself fit in an int, so negating that literal would
  // not give an int expression.
  EXPECT_EQ(Templates::Instantiate("Prefab/Fits")->GetComponent<TmplProbe>()->count, -2147483647 - 1);
}

// Both ways of asking give null and no object is left in the World. The second request for the
// same path adds no further log line.
TEST_F(TemplatesTest, AMissingTemplateGivesNothing) {
  EXPECT_EQ(Templates::Instantiate("Prefab/None"), nullptr);
  EXPECT_EQ(Templates::Load("Prefab/None"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: missing template \"Prefab/None\""));
  EXPECT_TRUE(World::Get().Roots().empty());
}

// A contains B, and B refers back to A. The cut falls on that second A only: B is still built and
// keeps its other child, Leaf, so its child count is 1.
TEST_F(TemplatesTest, AReferenceCycleIsCutWhereItCloses) {
  assets.Write("Prefab/A.json", R"J({"name": "A", "children": [{"template": "Prefab/B"}]})J");
  assets.Write("Prefab/B.json", R"J({"name": "B", "children": [{"template": "Prefab/A"}, {"name": "Leaf"}]})J");
  assets.Write("Prefab/Self.json", R"J({"name": "Self", "children": [{"template": "Prefab/Self"}]})J");

  GameObject* a = Templates::Instantiate("Prefab/A");
  ASSERT_NE(a, nullptr);
  Transform* b = a->GetTransform()->Find("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ChildCount(), 1);
  EXPECT_NE(b->Find("Leaf"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: reference cycle through \"Prefab/A\""));

  // Emptied so that the count below covers only the template that refers directly to itself.
  log.Clear();
  GameObject* self = Templates::Instantiate("Prefab/Self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->GetTransform()->ChildCount(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: reference cycle through \"Prefab/Self\""));
}

// A chain of objects depth deep, each the only child of the one above; the
// innermost may hold a reference.
std::string Nested(int depth, const std::string& innermost = "{\"name\": \"Leaf\"}") {
  std::string text;
  // The loop starts at 1 because the innermost object is itself one level. Depth 3 gives two
  // wrappers around the innermost text, and depth 1 gives the innermost text alone.
  for (int i = 1; i < depth; ++i) text += "{\"children\": [";
  text += innermost;
  for (int i = 1; i < depth; ++i) text += "]}";
  return text;
}

// Counts objects along the first child of each level, the root included, so a lone root gives 1.
// That is the full depth only for chains such as those made by Nested. The root must not be null.
int DepthOf(const GameObject* root) {
  int depth = 0;
  for (const Transform* t = root->GetTransform(); t; t = t->ChildCount() ? t->GetChild(0) : nullptr) ++depth;
  return depth;
}

// The limit is inclusive: MAX_DEPTH loads and one more is refused. The very deep cases also
// require the exact depth in the message, so measuring cannot stop at the limit, and reading such
// a file must not exhaust the stack.
TEST_F(TemplatesTest, ATemplateNestedDeeperThanTheLimitIsRefusedWithItsDepth) {
  struct Case {
    int depth;
    bool loads;
  };
  const Case cases[] = {{Template::MAX_DEPTH, true}, {Template::MAX_DEPTH + 1, false}, {20000, false}, {100000, false}};
  for (const Case& c : cases) {
    log.Clear();
    // Each case has its own path, so a template already loaded for one depth cannot be handed out
    // for another.
    const std::string path = "Prefab/Deep" + std::to_string(c.depth);
    const auto file = assets.Write(path + ".json", Nested(c.depth));
    GameObject* root = Templates::Instantiate(path);
    EXPECT_EQ(root != nullptr, c.loads) << c.depth;
    if (root) {
      EXPECT_EQ(DepthOf(root), c.depth);
    } else {
      // The message quotes the path of the file on disk, not the template path. The limit is
      // written out as 256 here, so this text must change along with Template::MAX_DEPTH.
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: " + file.string() + " is nested " + std::to_string(c.depth) +
                                                    " objects deep, more than 256"))
          << c.depth;
    }
  }
}

// Each file is 200 deep and passes the limit alone. Together they would reach 399, because the
// root of Inner takes the place of the innermost object of Outer. The depth therefore has to be
// counted again while building, across references.
TEST_F(TemplatesTest, ReferencesStackedPastTheLimitAreCutThereOnce) {
  assets.Write("Prefab/Inner.json", Nested(200));
  assets.Write("Prefab/Outer.json", Nested(200, R"J({"template": "Prefab/Inner"})J"));
  GameObject* root = Templates::Instantiate("Prefab/Outer");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(DepthOf(root), Template::MAX_DEPTH);
  // The template named is the one being instantiated, Outer, though the excess objects come from
  // Inner.
  EXPECT_EQ(log.Count("Templates: \"Prefab/Outer\" builds deeper than 256 objects; the deeper ones are left out"), 1);
}

// Coin is reached four times, twice through each Row. Cycle detection must look only at the
// references currently being built, not at all templates met so far, or the second Row would be
// dropped.
TEST_F(TemplatesTest, ATemplateUsedTwiceWithoutACycleIsFine) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin"})J");
  assets.Write("Prefab/Row.json", R"J({"name": "Row", "children": [{"template": "Prefab/Coin"}, {"template": "Prefab/Coin"}]})J");
  assets.Write("Prefab/Grid.json", R"J({"name": "Grid", "children": [{"template": "Prefab/Row"}, {"template": "Prefab/Row"}]})J");
  GameObject* grid = Templates::Instantiate("Prefab/Grid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetTransform()->GetChild(1)->ChildCount(), 2);
  EXPECT_TRUE(log.Lines().empty());
}

// A level-sized template lets its tree go once built and reads its file
// again for the next build; the small parts it references keep theirs.
TEST_F(TemplatesTest, ALargeTemplateLetsItsTreeGoOnceBuiltAndBuildsTheSameAgain) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin", "components": [{"type": "TmplSpeed", "fields": {"speed": 2}}]})J");
  nlohmann::json level = {{"name", "Level"}, {"children", nlohmann::json::array()}};
  // One child per count of the threshold, plus the root, puts the template just above it. Each
  // coin gets its own name and z position, so a missing or misplaced copy can be recognised.
  for (int i = 0; i < Template::RELEASED_FROM_OBJECTS; ++i)
    level["children"].push_back({{"template", "Prefab/Coin"}, {"name", "Coin_" + std::to_string(i)}, {"position", {0, 0, i}}});
  assets.Write("Prefab/Level.json", level.dump());
  // Holding on to the template lets the test watch the same object across builds and, further
  // down, use it after its file is deleted.
  auto tmpl = Templates::Load("Prefab/Level");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_GT(tmpl->ObjectCount(), Template::RELEASED_FROM_OBJECTS);
  for (int build = 0; build < 2; ++build) {
    GameObject* built = Templates::Instantiate("Prefab/Level");
    ASSERT_NE(built, nullptr);
    // The second round matters most: the tree was already released, so a full set of children can
    // come only from reading the file again, after which it must be released once more.
    EXPECT_TRUE(tmpl->TreeReleased()) << build;
    EXPECT_FALSE(Templates::Load("Prefab/Coin")->TreeReleased()) << build;
    ASSERT_EQ(built->GetTransform()->ChildCount(), Template::RELEASED_FROM_OBJECTS) << build;
    Transform* last = built->GetTransform()->GetChild(Template::RELEASED_FROM_OBJECTS - 1);
    EXPECT_EQ(last->GetGameObject()->Name(), "Coin_" + std::to_string(Template::RELEASED_FROM_OBJECTS - 1)) << build;
    EXPECT_EQ(last->GetGameObject()->GetComponent<TmplSpeed>()->speed, 2.0f) << build;
  }
  // A small template and one made in memory keep their trees.
  auto made = Template::FromJson(level);
  // This one has as many objects as the level, but no file to read back from. Releasing its tree
  // would lose it for good.
  Templates::Instantiate(*made);
  EXPECT_FALSE(made->TreeReleased());
  EXPECT_TRUE(log.Lines().empty());
  // Gone from under it: the next build builds nothing, and says so.
  std::filesystem::remove(assets.Root() / "Prefab/Level.json");
  // Instantiated through the template object already held, whose tree was released after the last
  // build. A root is still returned, without children, so callers cannot take a non-null result as
  // proof of a complete build.
  GameObject* gone = Templates::Instantiate(*tmpl);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->GetTransform()->ChildCount(), 0);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(TemplatesTest, LoadedTemplatesAreCachedAndInMemoryOnesInstantiateAlike) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin"})J");
  // The same pointer comes back for the same path, which means the file's template is shared
  // between callers.
  EXPECT_EQ(Templates::Load("Prefab/Coin"), Templates::Load("Prefab/Coin"));
  EXPECT_EQ(Templates::Load("Prefab/Coin")->Path(), "Prefab/Coin");

  // The extra pair of braces around the component makes "components" an array holding one object.
  // With one pair fewer, nlohmann::json would read the name-value pairs as a single object.
  auto tmpl = Template::FromJson({{"name", "Made"}, {"components", {{{"type", "TmplSpeed"}, {"fields", {{"speed", 4}}}}}}});
  GameObject* made = Templates::Instantiate(*tmpl);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Made(Clone)");
  EXPECT_EQ(made->GetComponent<TmplSpeed>()->speed, 4.0f);
  // With neither a name in the JSON nor a path to take one from, the name falls back to
  // "GameObject".
  EXPECT_EQ(Template::FromJson(nlohmann::json::object())->Name(), "GameObject");
}

// References are treated by where they point. One into the cloned tree moves to the matching copy,
// while one to an outside object stays as it is.
TEST_F(TemplatesTest, ACloneCopiesTheTreeAndPointsItsInnerReferencesAtTheCopies) {
  GameObject* outside = GameObject::Create("Outside");
  auto tmpl = Template::FromJson(nlohmann::json::parse(R"J({
    "name": "Coin", "tag": "Coin", "position": [1, 0, 0],
    "components": [{"type": "TmplProbe", "fields": {"label": "coin", "count": 3, "target": "Shine"}},
                   {"type": "TmplSpeed", "enabled": false, "fields": {"speed": 7, "offset": [0, 1, 0]}}],
    "children": [{"name": "Shine", "active": false}]})J"));
  GameObject* coin = Templates::Instantiate(*tmpl);
  ASSERT_NE(coin, nullptr);
  // The list is filled by hand after instantiation because "Outside" is not part of the template
  // and has no path in it. One entry points outside the tree and the other at the original's own
  // root.
  coin->GetComponent<TmplProbe>()->targets = {ObjectRef(), ObjectRef()};
  coin->GetComponent<TmplProbe>()->targets[0].object = outside;
  coin->GetComponent<TmplProbe>()->targets[1].object = coin;
  coin->AddComponent<TmplUnregistered>();
  // Drops the lines from the original's waking, so the final check sees only the hooks of the
  // copy.
  Take();

  GameObject* holder = GameObject::Create("Holder");
  GameObject* copy = Templates::Clone(*coin, holder->GetTransform());
  ASSERT_NE(copy, nullptr);
  // The suffix is added to the source's current name, so cloning something already instantiated
  // stacks it.
  EXPECT_EQ(copy->Name(), "Coin(Clone)(Clone)");
  EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
  EXPECT_EQ(copy->Tag(), "Coin");
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), V(1, 0, 0));
  Transform* shine = copy->GetTransform()->Find("Shine");
  ASSERT_NE(shine, nullptr);
  EXPECT_FALSE(shine->GetGameObject()->ActiveSelf());

  auto* probe = copy->GetComponent<TmplProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "coin");
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->target.GetTransform(), shine);
  ASSERT_EQ(probe->targets.size(), 2u);
  EXPECT_EQ(probe->targets[0].Get(), outside);
  EXPECT_EQ(probe->targets[1].Get(), copy);
  auto* speed = copy->GetComponent<TmplSpeed>();
  ASSERT_NE(speed, nullptr);
  EXPECT_FALSE(speed->Enabled());
  EXPECT_EQ(speed->offset, V(0, 1, 0));
  // The component that cannot be copied is left out and logged, and the rest of the clone is still
  // completed.
  EXPECT_EQ(copy->GetComponent<TmplUnregistered>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Templates: cannot clone unregistered component on \"Coin(Clone)\""));
  // The copy wakes once, whole: its target was already resolved.
  EXPECT_EQ(Take(), (Lines{"Coin(Clone)(Clone).Awake coin children=1 target=Shine", "Coin(Clone)(Clone).OnEnable"}));
}

// The description spells out defaults that the source left out, such as tag "Untagged", scale (1,
// 1, 1) and an empty "targets". "enabled" is the exception: it appears only when false, as on the
// TmplProbe but not on the TmplSpeed.
TEST_F(TemplatesTest, ADescriptionListsTheTreeWithItsComponentsAndRebuildsIt) {
  auto tmpl = Template::FromJson(nlohmann::json::parse(R"J({
    "name": "Gate", "tag": "Gate", "layer": "Track", "position": [0, 0, 12],
    "components": [{"type": "TmplSpeed", "fields": {"speed": 0.5}}],
    "children": [{"name": "Left", "active": false,
                  "components": [{"type": "TmplProbe", "enabled": false, "fields": {"label": "l", "target": "."}}]}]})J"));
  GameObject* gate = Templates::Instantiate(*tmpl);
  ASSERT_NE(gate, nullptr);
  nlohmann::json described = Templates::Describe(*gate);
  nlohmann::json expected = nlohmann::json::parse(R"J({
    "name": "Gate(Clone)", "active": true, "tag": "Gate", "layer": "Track",
    "position": [0, 0, 12], "rotation": [0, 0, 0], "scale": [1, 1, 1],
    "components": [{"type": "TmplSpeed", "fields": {"speed": 0.5, "offset": [0, 0, 0]}}],
    "children": [{"name": "Left", "active": false, "tag": "Untagged", "layer": "Default",
                  "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
                  "components": [{"type": "TmplProbe", "enabled": false,
                                  "fields": {"label": "l", "count": 0, "target": ".", "targets": []}}],
                  "children": []}]})J");
  // On a mismatch the actual JSON is printed indented, since the two trees are hard to compare
  // otherwise.
  EXPECT_EQ(described, expected) << described.dump(2);

  // The description is itself a template.
  GameObject* rebuilt = Templates::Instantiate(*Template::FromJson(described));
  nlohmann::json again = Templates::Describe(*rebuilt);
  // The described name already ends in "(Clone)" and instantiating adds another suffix. The name
  // is set back so that the remaining content can be compared in full.
  again["name"] = "Gate(Clone)";
  EXPECT_EQ(again, expected);
  // "." is the root of the template the component was written in.
  auto leftProbe = [](GameObject* root) { return root->GetTransform()->Find("Left")->GetGameObject()->GetComponent<TmplProbe>(); };
  // The probe sits on Left, yet its "." means the root of the tree, not Left. In the rebuilt tree
  // it must lead to the new root, never back to the original gate.
  EXPECT_EQ(leftProbe(gate)->target.Get(), gate);
  EXPECT_EQ(leftProbe(rebuilt)->target.Get(), rebuilt);
}

TEST_F(TemplatesTest, LoadingASceneReplacesTheRootsNotKeptAcrossLoads) {
  assets.Write("Prefab/Coin.json", R"J({"name": "Coin", "components": [{"type": "TmplProbe", "fields": {"label": "coin"}}]})J");
  assets.Write("Scenes/Main.scene.json", R"J({
    "name": "Main", "settings": {"fog": {"start": 10}},
    "roots": [{"name": "Camera", "components": [{"type": "TmplProbe", "fields": {"label": "cam", "target": "Lens"}}],
               "children": [{"name": "Lens"}]},
              {"template": "Prefab/Coin"},
              {"template": "Prefab/Coin", "name": "Gold"}]})J");
  assets.Write("Scenes/Empty.scene.json", R"J({"roots": []})J");
  // Two roots exist before the load. Only the one marked with DontDestroyOnLoad may survive it,
  // and "Leftover" must be gone.
  GameObject* kept = GameObject::Create("Launcher");
  GameObject::DontDestroyOnLoad(kept);
  GameObject::Create("Leftover");
  EXPECT_EQ(Scenes::ActiveName(), "");

  ASSERT_TRUE(Scenes::Load("Scenes/Main"));
  EXPECT_EQ(Scenes::ActiveName(), "Main");
  EXPECT_EQ(Scenes::ActiveSettings()["fog"]["start"], 10);
  Lines names;
  for (auto& root : World::Get().Roots()) names.push_back(root->Name());
  // The kept root stays in front and the scene's roots follow in file order. Unlike instantiated
  // templates they get no "(Clone)" suffix, even when they come from a template reference.
  EXPECT_EQ(names, (Lines{"Launcher", "Camera", "Coin", "Gold"}));
  // The roots wake one after the other, and Camera already has its child and its resolved target
  // by then.
  EXPECT_EQ(Take(), (Lines{"Camera.Awake cam children=1 target=Lens", "Camera.OnEnable", "Coin.Awake coin children=0 target=-",
                           "Coin.OnEnable", "Gold.Awake coin children=0 target=-", "Gold.OnEnable"}));

  ASSERT_TRUE(Scenes::Load("Scenes/Empty"));
  // This scene file has no "name", so the name comes from its path. Its settings are empty too,
  // which shows that the fog settings of Main do not linger.
  EXPECT_EQ(Scenes::ActiveName(), "Empty");
  EXPECT_TRUE(Scenes::ActiveSettings().empty());
  ASSERT_EQ(World::Get().Roots().size(), 1u);
  // The pointer is compared, not just the name: the same object has come through both loads.
  EXPECT_EQ(World::Get().Roots()[0].get(), kept);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplatesTest, AMissingSceneChangesNothing) {
  assets.Write("Scenes/Main.scene.json", R"J({"roots": [{"name": "Camera"}]})J");
  ASSERT_TRUE(Scenes::Load("Scenes/Main"));
  // A missing file has to be noticed before any root is destroyed or the active name is changed.
  // Otherwise a failed load would leave an empty World in place of the running scene.
  EXPECT_FALSE(Scenes::Load("Scenes/Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes: missing scene \"Scenes/Nowhere\""));
  EXPECT_EQ(Scenes::ActiveName(), "Main");
  ASSERT_EQ(World::Get().Roots().size(), 1u);
  EXPECT_EQ(World::Get().Roots()[0]->Name(), "Camera");
}

}  // namespace
