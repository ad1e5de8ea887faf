// The shared tools: draws over lists, damping, integer interpolation, time
// texts, colours from hex, point rotation, child paths and missing components.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/frame/GameState.h"
#include "game/frame/ParticleType.h"
#include "game/frame/SendType.h"
#include "game/frame/SoundType.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// The list is read as bounds, not as choices: {3, 5, 100} draws from 3 to 5 and ignores the 100,
// while a single element is returned as it is.
TEST(ToolMgr, RandomRangeDrawsBetweenTheFirstTwoElementsBothIncluded) {
  std::set<int> seen;
  // With an even draw, the chance that one of three values is missing after 300 tries is about
  // (2/3)^300, so the exact comparison of the set is dependable.
  for (int i = 0; i < 300; ++i) seen.insert(ToolMgr::Instance().RandomRange({3, 5, 100}));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(ToolMgr::Instance().RandomRange({7}), 7);

  // An empty list has nothing to draw from: the caller gets the value 0 and the log an error, not
  // an exception.
  engine::LogCapture log;
  EXPECT_EQ(ToolMgr::Instance().RandomRange({}), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getrandom list is null"));
}

TEST(ToolMgr, RandomAndRemoveTakesEachElementOnce) {
  std::vector<std::string> list{"a", "b", "c"};
  std::set<std::string> taken;
  // The list itself shrinks with each draw. Three draws that fill a set of three therefore prove
  // that no element came twice.
  for (int i = 0; i < 3; ++i) taken.insert(ToolMgr::Instance().RandomAndRemove(list));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(taken, (std::set<std::string>{"a", "b", "c"}));

  engine::LogCapture log;
  // The list is empty by now, so this draw takes the error path and returns an empty string.
  EXPECT_EQ(ToolMgr::Instance().RandomAndRemove(list), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getrandom list is null"));
}

// WeightedIndex gets the draw as an argument, which makes the mapping testable without chance. The
// elements take up neighbouring spans as long as their weights: {2, 1} gives draws 0 and 1 to
// index 0 and draw 2 to index 1. A weight of 0 has an empty span, so with {3, 0, 1} the draw 3
// passes over index 1 and lands on index 2.
TEST(ToolMgr, AWeightedDrawFallsInTheSpanOfItsElement) {
  struct Case {
    std::vector<int> weights;
    int draw;
    int index;
  } cases[] = {
      {{2, 1}, 0, 0}, {{2, 1}, 1, 0}, {{2, 1}, 2, 1},  //
      {{0, 0, 5}, 0, 2}, {{0, 0, 5}, 4, 2},           // weight 0 is never chosen
      {{3, 0, 1}, 3, 2},                              //
      {{0, 0}, 0, -1},                                // nothing qualifies
  };
  for (const auto& c : cases) EXPECT_EQ(ToolMgr::WeightedIndex(c.weights, c.draw), c.index) << c.draw;

  // Only the last element has any weight, so the random version must give the same answer on every
  // one of the 50 draws.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<std::string>({"x", "y", "z"}, {0, 0, 5}), "z");
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({4, 9}, {0, 0}), 0);  // the empty value
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({8}, {}), 8);         // one element, any weights
}

TEST(ToolMgr, AWeightedDrawOverBadListsLogsItsError) {
  engine::LogCapture log;
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({}, {1}), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getrandom list is null"));
  // Three elements against two weights: the error is logged, yet the first element is still
  // returned, unlike the empty list, which gives the empty value.
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({5, 6, 7}, {1, 1}), 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "list and weight count is unique"));
}

TEST(ToolMgr, SumListWrapsAroundAt32Bits) {
  EXPECT_EQ(ToolMgr::SumList({}), 0);
  // One past the largest 32-bit value wraps to the smallest. It is written as -2147483647 - 1
  // because the literal 2147483648 does not fit an int.
  EXPECT_EQ(ToolMgr::SumList({2147483647, 1}), -2147483647 - 1);
  EXPECT_EQ(ToolMgr::SumList({5, -2, 10}), 13);
}

// The arguments are the current value, the target, a rate, the elapsed time and a minimum speed.
// The rate closes the share 1 - exp(-rate * time) of the gap, the minimum speed guarantees a step
// of speed * time, and neither may carry the value past the target.
TEST(ToolMgr, DampenApproachesTheTargetWithoutPassingIt) {
  // With neither a rate nor a minimum speed the value must stay exactly where it is.
  EXPECT_EQ(ToolMgr::Dampen(1.0f, 5.0f, 0.0f, 0.5f, 0.0f), 1.0f);
  EXPECT_EQ(ToolMgr::Dampen(1.0f, 5.0f, 1000.0f, 1.0f, 0.0f), 5.0f);
  // The minimum step would be 100 * 1 over a gap of 7, so it has to be cut down to the gap.
  EXPECT_EQ(ToolMgr::Dampen(5.0f, -2.0f, 0.0f, 1.0f, 100.0f), -2.0f);  // the minimum step lands too
  float moved = ToolMgr::Dampen(0.0f, 10.0f, 1.0f, 0.1f, 0.0f);
  // About 9.5 percent of the gap of 10 is closed, which gives roughly 0.95.
  EXPECT_NEAR(moved, 10.0f * (1.0f - std::exp(-0.1f)), 1e-5f);
  // Rate 0 leaves only the minimum speed: 2 * 0.5 = 1, taken with the sign of the way to the
  // target.
  EXPECT_NEAR(ToolMgr::Dampen(0.0f, -10.0f, 0.0f, 0.5f, 2.0f), -1.0f, 1e-6f);
  EXPECT_NEAR(ToolMgr::DampenFactor(2.0f, 0.5f), 1.0f - std::exp(-1.0f), 1e-6f);
}

TEST(ToolMgr, RangesKeepTheirEnds) {
  std::set<int> exclusive, inclusive;
  for (int i = 0; i < 300; ++i) {
    exclusive.insert(ToolMgr::Range(-1, 2));
    inclusive.insert(ToolMgr::RangeWithMax(-1, 2));
  }
  EXPECT_EQ(exclusive, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(inclusive, (std::set<int>{-1, 0, 1, 2}));
  // An exclusive range with equal ends holds no value at all; the lower end is returned then.
  EXPECT_EQ(ToolMgr::Range(4, 4), 4);
  // Making the upper end inclusive by adding 1 in 32 bits would overflow here, so the result is
  // checked against the lower end.
  int top = ToolMgr::RangeWithMax(2147483646, 2147483647);
  EXPECT_GE(top, 2147483646);
}

// The fraction is cut from the distance travelled, not from the sum. From 20 to 10 at 0.55 the
// distance is -5.5, cut to -5, which gives 15; cutting 14.5 would give 14. For the same reason 0
// to -7 at 0.5 gives -3. A t outside 0 to 1 gives the nearer end.
TEST(ToolMgr, LerpOfIntegersTruncatesAndClampsT) {
  struct Case {
    int a, b;
    float t;
    int expected;
  } cases[] = {{10, 20, 0.55f, 15}, {10, 20, -1.0f, 10}, {10, 20, 2.0f, 20}, {20, 10, 0.55f, 15},
               {0, -7, 0.5f, -3}, {10, 20, 1.0f, 20}};
  for (const auto& c : cases) EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected) << c.t;
  // These ends do not fit 32 bits, so this call needs the 64-bit form all the way through.
  EXPECT_EQ(ToolMgr::Lerp(10000000000LL, 20000000000LL, 0.5f), 15000000000LL);
  // Extreme ends neither overflow nor pass the far end.
  EXPECT_EQ(ToolMgr::Lerp(-2147483647 - 1, 2147483647, 0.5f), 0);
  EXPECT_LE(ToolMgr::Lerp(0, 2147483647, 0.99999994f), 2147483647);
}

// Seconds are cut, not rounded: 75.9 shows as 01:15. Minutes run on past 59 instead of turning
// into hours, so 3600 gives 60:00. The dashes stand for exactly zero and only while containZero is
// false; 0.5 already shows 00:00.
TEST(ToolMgr, TimeDescriptionIsMinutesAndSeconds) {
  struct Case {
    float seconds;
    bool containZero;
    const char* text;
  } cases[] = {{0, false, "--:--"}, {0, true, "00:00"}, {9.99f, true, "00:09"}, {75.9f, false, "01:15"},
               {599, false, "09:59"}, {600, false, "10:00"}, {3600, false, "60:00"}, {0.5f, false, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text);
}

TEST(ToolMgr, LanguageNamesFallBackToEnglish) {
  EXPECT_EQ(ToolMgr::Instance().GetLangDesc(SystemLanguage::Chinese), "中文");
  // The numbers behind the enumerators are fixed here as well, so inserting or reordering
  // languages before one of them fails the test.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Romanian), 29);
  EXPECT_EQ(static_cast<int>(SystemLanguage::SerboCroatian), 31);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Ukrainian), 38);
  EXPECT_EQ(ToolMgr::Instance().GetLangDesc(SystemLanguage::Romanian), "Português (PT)");
  EXPECT_EQ(ToolMgr::Instance().GetLangDesc(SystemLanguage::SerboCroatian), "Español (AL)");
  EXPECT_EQ(ToolMgr::Instance().GetLangDesc(SystemLanguage::ChineseSimplified), "English");
  // 99 is no enumerator, so the lookup must also cope with numbers outside the enum.
  EXPECT_EQ(ToolMgr::Instance().GetLangDesc(static_cast<SystemLanguage>(99)), "English");
}

// Each pair of hex digits is one channel in the order red, green, blue and an optional alpha,
// divided by 255. Without the fourth pair the colour is opaque, and the case of the letters makes
// no difference.
TEST(ToolMgr, HexTextGivesAColour) {
  engine::Color c = ToolMgr::HexToColor("8D56D6");
  EXPECT_FLOAT_EQ(c.r, 0x8D / 255.0f);
  EXPECT_FLOAT_EQ(c.g, 0x56 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0xD6 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(ToolMgr::HexToColor("ff6842"), ToolMgr::HexToColor("FF6842"));
  // Hex 80 is 128, so the alpha is just above one half.
  EXPECT_FLOAT_EQ(ToolMgr::HexToColor("FFFFFF80").a, 128 / 255.0f);
  EXPECT_EQ(ToolMgr::HexToColor("000000"), engine::Color::Black());
}

// Only two coordinates turn; the third is replaced by the centre's. In the flat case the point
// lies (1, 0) from the centre in x and z, 90 degrees make that (0, 1), and the result is (1, 2,
// 4): the 9 given for y is dropped.
TEST(ToolMgr, RotatingAPointTakesTheUnturnedCoordinateFromTheCentre) {
  engine::Vec3 centre{1, 2, 3};
  engine::Vec3 flat = ToolMgr::GetRotPos({2, 9, 3}, centre, 90, true);  // +x turns to +z
  EXPECT_NEAR(flat.x, 1, 1e-5f);
  EXPECT_EQ(flat.y, 2);
  EXPECT_NEAR(flat.z, 4, 1e-5f);
  // The same offset turned in x and y gives (1, 3), while z comes from the centre instead of the
  // 9.
  engine::Vec3 upright = ToolMgr::GetRotPos({2, 2, 9}, centre, 90, false);  // +x turns to +y
  EXPECT_NEAR(upright.x, 1, 1e-5f);
  EXPECT_NEAR(upright.y, 3, 1e-5f);
  EXPECT_EQ(upright.z, 3);
}

using ChildPathTest = engine::test::SceneFixture;

// Carries nothing; the tests compare its address to tell which object a lookup ended at.
struct Marker : engine::Component {};

TEST_F(ChildPathTest, AChildPathIsFollowedStepByStepThroughInactiveChildren) {
  auto* window = engine::GameObject::Create("Win");
  auto* root = engine::GameObject::Create("Root", window->GetTransform());
  auto* text = engine::GameObject::Create("txtLevel", root->GetTransform());
  auto* deep = engine::GameObject::Create("deep", text->GetTransform());
  text->AddComponent<Marker>();
  deep->AddComponent<Marker>();
  // Inactive from here on, so every successful lookup below has to pass through an inactive
  // object.
  root->SetActive(false);

  // Both the text and the child below it carry a Marker, and the expected address accepts only the
  // one at the end of the path.
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "Root/txtLevel"), text->GetComponent<Marker>());
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "Missing/txtLevel"), nullptr);
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "txtLevel"), nullptr);  // never deeper than the path
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "Root"), nullptr);      // no such component there
  // A bare nullptr has no object type; the cast makes this a null GameObject, for which the answer
  // is null and not a crash.
  EXPECT_EQ(Util::GetChildControl<Marker>(static_cast<engine::GameObject*>(nullptr), "Root"), nullptr);
}

TEST_F(ChildPathTest, AddMissingComponentAddsOnlyWhenAbsent) {
  auto* go = engine::GameObject::Create("go");
  Marker* first = Util::AddMissingComponent<Marker>(go);
  EXPECT_EQ(Util::AddMissingComponent<Marker>(go), first);
  // Here the object is given through one of its components, and the existing marker must be found
  // on the owner.
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(first)), first);
  // Three calls on the same object must leave one marker, which equal pointers alone would not
  // prove.
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(nullptr)), nullptr);
}

TEST_F(ChildPathTest, PlacementSettersChangeOneValueAndKeepTheOthers) {
  auto* go = engine::GameObject::Create("go");
  engine::Transform* t = go->GetTransform();
  // Each axis starts with a different value, so a setter that writes to the wrong axis or resets
  // the others shows up.
  t->SetLocalPosition({1, 2, 3});
  Util::SetPosX(t, 7);
  Util::SetPosY(t, -1);
  EXPECT_EQ(t->LocalPosition(), engine::Vec3(7, -1, 3));
  t->SetLocalEulerAngles({10, 20, 0});
  Util::SetRotZ(t, 45);
  engine::Vec3 e = t->LocalEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 20, 1e-3f);
  EXPECT_NEAR(e.z, 45, 1e-3f);
  Util::SetScale(t, 2.5f);
  EXPECT_EQ(t->LocalScale(), engine::Vec3(2.5f));
}

// The text is the shortest one that reads back as the same float: 0.1f gives 0.1 and not its
// longer decimal expansion, and a whole number gets no decimal point.
TEST(Util, NumberTextsAreShortestRoundTrip) {
  EXPECT_EQ(Util::ToText(0.1f), "0.1");
  EXPECT_EQ(Util::ToText(24.0f), "24");
  EXPECT_EQ(Util::ToText(1.53f), "1.53");
  EXPECT_EQ(Util::ToText(-12), "-12");
  EXPECT_EQ(Util::ParseInt("+5"), 5);
  // One leading plus is accepted, but no second sign after it.
  EXPECT_EQ(Util::ParseInt("+-5"), std::nullopt);
  // The whole text must be a number. Trailing characters or an empty text give nullopt, which
  // callers can tell apart from a parsed 0.
  EXPECT_EQ(Util::ParseInt("5x"), std::nullopt);
  EXPECT_EQ(Util::ParseInt(""), std::nullopt);
  // Month and day are written without leading zeros.
  EXPECT_EQ(Util::DateText(2024, 3, 5), "2024-3-5");
}

// Every name function is given at least one number without a name, since values cast from plain
// integers need not match an enumerator. Such a value comes back as its decimal text, the sign
// included.
TEST(ValueNames, ANamedValueGivesItsNameAndAnyOtherItsNumber) {
  struct Case {
    std::string name;
    std::string expected;
  } cases[] = {
      {GameStateName(GameState::GameOver), "GameOver"},
      {GameStateName(GameState::None), "None"},
      {GameStateName(static_cast<GameState>(5)), "5"},
      {SendTypeName(SendType::GoldChange), "GoldChange"},
      {SendTypeName(SendType::ChangeLevelType), "ChangeLevelType"},
      {SendTypeName(static_cast<SendType>(0)), "0"},  // no message is numbered 0
      {SendTypeName(static_cast<SendType>(40)), "40"},
      {SoundTypeName(SoundType::Break), "Break"},
      {SoundTypeName(static_cast<SoundType>(-2)), "-2"},
      {ParticleTypeName(ParticleType::tianshi_bianshen), "tianshi_bianshen"},
      {ParticleTypeName(static_cast<ParticleType>(16)), "16"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

}  // namespace
}  // namespace game
