// The committed level templates: exactly what the generator writes, every
// child the level manager looks up is there for the level's kind, and the
// layouts keep the rules the levels are designed by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Templates.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Pool.h"
#include "game/gameplay/RotateProxy.h"
#include "game/gameplay/TreeSwinger.h"
#include "tests/support/GeneratorChecks.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Turns track length into playing time: a start mark at z 75 means 25 s, one at 150 means 50 s.
constexpr float WALK_SPEED = 3;  // the controller's stored walk speed

// Object only asks that the path exists; the other two also need that component on the very object
// the path ends at.
enum class Kind { Object, Animator, Renderer };
struct Lookup {
  const char* path;
  Kind kind;
};
// Relative to the level for bonus levels, to its end platform for normal ones.
constexpr Lookup NORMAL_END_LOOKUPS[] = {
    {"HeavenRoad/RoadRoot", Kind::Object}, {"HellRoad/RoadRoot", Kind::Object}, {"End", Kind::Object},
    {"Heaven", Kind::Object},              {"Hell", Kind::Object},              {"Door", Kind::Object},
    {"Start", Kind::Object},               {"HeavenRoad", Kind::Object},        {"HellRoad", Kind::Object},
    {"God", Kind::Object},                 {"Demon", Kind::Object},             {"HeavenRoad/men", Kind::Animator},
    {"HellRoad/men_diyu", Kind::Animator}, {"AngelCamera", Kind::Object},       {"DemonCamera", Kind::Object},
    {"Cloud", Kind::Object},               {"Plane", Kind::Renderer},           {"God/God", Kind::Animator},
    {"Demon/emo_666", Kind::Animator},
};
// Bonus levels have no end platform, stairs or gates, so these paths start at the level's root and
// the list is shorter.
constexpr Lookup BONUS_LOOKUPS[] = {
    {"Plane", Kind::Renderer},       {"End", Kind::Object},          {"God", Kind::Object},
    {"emo_666", Kind::Object},       {"Main Camera (3)", Kind::Object}, {"God/God (1)/God", Kind::Animator},
    {"emo_666/emo_666", Kind::Animator},
};

// Returns an empty string when all is well and otherwise the reason. Comparing with "" therefore
// prints what is missing instead of a bare false.
std::string Missing(engine::GameObject* on, const Lookup& lookup) {
  engine::Transform* found = on->GetTransform()->Find(lookup.path);
  if (!found) return std::string("no \"") + lookup.path + "\"";
  engine::GameObject* object = found->GetGameObject();
  // Only the object itself is asked, so an animator on a child does not count.
  if (lookup.kind == Kind::Animator && !object->GetComponent<engine::Animator>())
    return std::string("\"") + lookup.path + "\" has no animator";
  if (lookup.kind == Kind::Renderer && !object->GetComponent<engine::MeshRenderer>())
    return std::string("\"") + lookup.path + "\" has no mesh renderer";
  return {};
}

class LevelTemplatesTest : public engine::test::SceneFixture {
 protected:
  // The caller resets the scene before each build, so one level exists at a time and pointers into
  // the previous one must not be kept.
  static engine::GameObject* Build(int n) {
    return engine::Templates::Instantiate("Prefab/" + LevelMgr::TemplatePath(n));
  }
};

TEST(LevelTemplates, TheCommittedTemplatesAreWhatTheGeneratorWrites) {
  // The helper answers false when it could not run the generator, and the test is then skipped
  // rather than failed.
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("levels")) GTEST_SKIP() << "python3 is not installed";
}

TEST_F(LevelTemplatesTest, EveryTemplateHoldsWhatTheLevelManagerLooksUp) {
  for (int n = 1; n <= LevelMgr::LEVEL_TEMPLATE_COUNT; ++n) {
    Reset();
    // Has to be in place before Build, because problems are logged during the build as well as in
    // the first frames.
    engine::LogCapture log;
    engine::GameObject* level = Build(n);
    ASSERT_NE(level, nullptr) << "Level_" << n;
    Frames(2);  // the pieces wake, the animators load their graphs
    // Unknown components, fields or references, missing pieces or animator bones all log.
    for (const auto& line : log.Lines())
      EXPECT_EQ(line.level, engine::LogLevel::Info) << "Level_" << n << ": " << line.text;
    if (LevelMgr::IsBonusLevel(n)) {
      for (const Lookup& lookup : BONUS_LOOKUPS) EXPECT_EQ(Missing(level, lookup), "") << "Level_" << n;
      // The remaining checks concern the end platform and the cloud road of normal levels.
      continue;
    }
    // The normal lookups are relative to this platform, so without it none of them could be tried.
    engine::Transform* end = level->GetTransform()->Find("Dixing/tai_4 (1)");
    ASSERT_NE(end, nullptr) << "Level_" << n;
    for (const Lookup& lookup : NORMAL_END_LOOKUPS) EXPECT_EQ(Missing(end->GetGameObject(), lookup), "") << "Level_" << n;
    for (const char* road : {"HeavenRoad/RoadRoot", "HellRoad/RoadRoot"}) {
      // The stairs test of the level manager relies on this range: it asks for at least 10 steps
      // and picks a template with 12.
      const int steps = end->Find(road)->ChildCount();
      EXPECT_TRUE(steps >= 10 && steps <= 12) << "Level_" << n << " " << road << " has " << steps;
    }
    // The cloud road is optional, and template 11 for one has none. Where it exists, it needs the
    // glow, and each cloud piece needs a renderer to take the new material.
    if (engine::Transform* yunlu = level->GetTransform()->Find("Dixing/Yunlu")) {
      EXPECT_NE(yunlu->Find("Glow"), nullptr) << "Level_" << n;
      engine::Transform* cloud = yunlu->Find("Cloud");
      ASSERT_NE(cloud, nullptr) << "Level_" << n;
      for (int i = 0; i < cloud->ChildCount(); ++i)
        EXPECT_NE(cloud->GetChild(i)->GetGameObject()->GetComponent<engine::MeshRenderer>(), nullptr) << "Level_" << n;
    }
  }
}

// Headless, what only the picture moves holds still (animated bones, turning
// decorations, swaying trees): a collider riding on it would play differently
// with and without a window.
TEST_F(LevelTemplatesTest, NoColliderRidesOnWhatOnlyThePictureMoves) {
  // Looks at the mover's object and everything below it, since a collider on a child is carried
  // along too.
  const auto ridden = [](engine::Component* mover) {
    return !mover->GetGameObject()->GetComponentsInChildren<engine::Collider>(true).empty();
  };
  // The character model is animated as well, so it is checked along with the 50 levels.
  std::vector<std::string> paths{"Prefab/Character/Model"};
  for (int n = 1; n <= LevelMgr::LEVEL_TEMPLATE_COUNT; ++n) paths.push_back("Prefab/" + LevelMgr::TemplatePath(n));
  for (const std::string& path : paths) {
    Reset();
    engine::GameObject* root = engine::Templates::Instantiate(path);
    ASSERT_NE(root, nullptr) << path;
    // The three searches cover the three kinds of picture-only movement: animators, rotators and
    // swinging trees.
    for (auto* mover : root->GetComponentsInChildren<engine::Animator>(true))
      EXPECT_FALSE(ridden(mover)) << path << ": the animator on " << mover->Name();
    for (auto* mover : root->GetComponentsInChildren<RotateProxy>(true))
      EXPECT_FALSE(ridden(mover)) << path << ": the rotator on " << mover->Name();
    for (auto* mover : root->GetComponentsInChildren<TreeSwinger>(true))
      EXPECT_FALSE(ridden(mover)) << path << ": the trees of " << mover->Name();
  }
}

// The end marks in the order the run meets them, and a length that plays in about 25 to 50 s.
TEST_F(LevelTemplatesTest, NormalLevelsPlayInTwentyFiveToFiftySecondsAndGrowLonger) {
  float firstLength = 0, thirtiethLength = 0;
  for (int n = 1; n <= LevelMgr::LEVEL_TEMPLATE_COUNT; ++n) {
    if (LevelMgr::IsBonusLevel(n)) continue;
    Reset();
    engine::Transform* end = Build(n)->GetTransform()->Find("Dixing/tai_4 (1)");
    const float start = end->Find("Start")->Position().z;
    // The z of the start mark is taken as the distance walked, so the limits of 24 and 50 s allow
    // tracks from 72 to 150 long.
    const float seconds = start / WALK_SPEED;
    EXPECT_TRUE(seconds >= 24 && seconds <= 50) << "Level_" << n << " runs " << seconds << " s";
    // Start, door and end must follow each other along z, because the run goes in that direction.
    EXPECT_LT(start, end->Find("Door")->Position().z) << "Level_" << n;
    EXPECT_LT(end->Find("Door")->Position().z, end->Find("End")->Position().z) << "Level_" << n;
    // Heaven lies above height zero and hell below it, so one road climbs and the other descends.
    EXPECT_GT(end->Find("Heaven")->Position().y, 0) << "Level_" << n;
    EXPECT_LT(end->Find("Hell")->Position().y, 0) << "Level_" << n;
    if (n == 1) firstLength = start;
    // Level 30 is a bonus level and is skipped above, so 29, the last normal level before it,
    // stands in for it.
    if (n == 29) thirtiethLength = start;
  }
  EXPECT_NEAR(firstLength, 75, 5);
  // The tolerance would allow 158, but the 50 s limit already stops at 150, so in effect the range
  // is 142 to 150.
  EXPECT_NEAR(thirtiethLength, 150, 8);
}

TEST_F(LevelTemplatesTest, NormalLevelsOfferBothSidesAndTheirObstaclesGrowFromLevelThree) {
  std::set<int> withKey;
  int withWheel = 0;
  for (int n = 1; n <= LevelMgr::LEVEL_TEMPLATE_COUNT; ++n) {
    if (LevelMgr::IsBonusLevel(n)) continue;
    Reset();
    engine::GameObject* level = Build(n);
    const auto doors = level->GetComponentsInChildren<Door>();
    ASSERT_EQ(doors.size(), 2u) << "Level_" << n;
    // The two gates may come in either order, so they are told apart by type and not by position
    // in the list.
    const Door* angel = doors[0]->DoorType == TargetPlayerType::Angel ? doors[0] : doors[1];
    const Door* demon = angel == doors[0] ? doors[1] : doors[0];
    EXPECT_EQ(demon->DoorType, TargetPlayerType::Demon) << "Level_" << n;
    // The angel gate changes sides from one level to the next.
    EXPECT_EQ(angel->GetTransform()->Position().x < 0, n % 2 == 1) << "Level_" << n;
    // At walking speed the gate is reached in little more than 8 s, so the side is picked early in
    // the run.
    EXPECT_LT(angel->GetTransform()->Position().z, 25) << "Level_" << n;

    int angelItems = 0, demonItems = 0;
    for (const Item* item : level->GetComponentsInChildren<Item>()) {
      (item->defaultType == ItemType::Angel ? angelItems : demonItems)++;
      // A fresh template must start at its defaults, as the recolouring works from defaultType and
      // not from the current type.
      EXPECT_EQ(item->type, item->defaultType) << "Level_" << n;
      const float x = item->GetTransform()->Position().x;
      EXPECT_TRUE(x >= -3 && x <= 3) << "Level_" << n;
    }
    EXPECT_GT(angelItems, 3) << "Level_" << n;
    EXPECT_GT(demonItems, 3) << "Level_" << n;
    EXPECT_FALSE(level->GetComponentsInChildren<Pool>().empty()) << "Level_" << n;
    EXPECT_FALSE(level->GetComponentsInChildren<Coin>().empty()) << "Level_" << n;

    // Levels 1 and 2 must have no obstacles at all; from level 3 on there are one to five.
    const size_t obstacles = level->GetComponentsInChildren<Obstacle>().size();
    if (n < 3)
      EXPECT_EQ(obstacles, 0u) << "Level_" << n;
    else
      EXPECT_TRUE(obstacles >= 1 && obstacles <= 5) << "Level_" << n << " has " << obstacles;
    // Keys and wheels are optional per level, so they are only counted here and judged after the
    // loop.
    if (!level->GetComponentsInChildren<Key>().empty()) withKey.insert(n);
    if (engine::Transform* wheel = level->GetTransform()->Find("Pickups/SpinProxy")) {
      ++withWheel;
      // A wheel that is present must be complete: eight slots, each with its own count text, plus
      // the camera mark and the cylinder.
      engine::Transform* slots = wheel->Find("spin");
      ASSERT_NE(slots, nullptr) << "Level_" << n;
      EXPECT_EQ(slots->ChildCount(), 8) << "Level_" << n;
      for (int i = 0; i < slots->ChildCount(); ++i) EXPECT_NE(slots->GetChild(i)->Find("txtCount"), nullptr);
      EXPECT_NE(wheel->Find("targetCamera"), nullptr) << "Level_" << n;
      EXPECT_NE(wheel->Find("Cylinder003"), nullptr) << "Level_" << n;
    }
    EXPECT_FALSE(level->GetComponentsInChildren<TreeSwinger>().empty()) << "Level_" << n;
  }
  EXPECT_EQ(withKey.count(1), 0u);
  // Of the 50 templates 10 are bonus levels, leaving 40. Two in three would be about 27, so 20 is
  // a loose lower limit.
  EXPECT_GE(withKey.size(), 20u) << "about two normal levels in three hold a key";
  // A quarter of the 40 normal levels is 10, and the check allows two either way.
  EXPECT_TRUE(withWheel >= 8 && withWheel <= 12) << "about every fourth normal level has a wheel: " << withWheel;
}

TEST_F(LevelTemplatesTest, BonusLevelsAreShortTracksOfCoinsOnly) {
  // Steps through 5, 10 and so on to 50, the same ten templates that IsBonusLevel picks.
  for (int n = 5; n <= LevelMgr::LEVEL_TEMPLATE_COUNT; n += 5) {
    Reset();
    engine::GameObject* level = Build(n);
    // Between 55 and 65 long, which is about 20 s at walking speed and shorter than any normal
    // level.
    EXPECT_NEAR(level->GetTransform()->Find("End")->Position().z, 60, 5) << "Level_" << n;
    EXPECT_GT(level->GetComponentsInChildren<Coin>().size(), 40u) << "Level_" << n;
    EXPECT_TRUE(level->GetComponentsInChildren<Item>().empty()) << "Level_" << n;
    // With no gate to pass, nothing on the track can choose a side; the manager takes it from how
    // the previous level ended.
    EXPECT_TRUE(level->GetComponentsInChildren<Door>().empty()) << "Level_" << n;
    EXPECT_TRUE(level->GetComponentsInChildren<Obstacle>().empty()) << "Level_" << n;
  }
}

}  // namespace
}  // namespace game
