// The committed character: exactly what tools/character writes, a piece for
// every skin the shop sells, and animators whose every name and bone is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "game/gameplay/PlayerView.h"
#include "tests/support/GeneratorChecks.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A false result from the helper means the generator could not be run, so the case is skipped and
// not counted as a pass.
TEST(CharacterAssets, TheCommittedCharacterIsWhatTheGeneratorWrites) {
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("character")) GTEST_SKIP() << "python3 is not installed";
}

// The shop table's records as field name to cell.
std::vector<std::map<std::string, std::string>> ShopRecords() {
  std::istringstream in(::test::ReadFile(fs::path(ENGINE_DEFAULT_ASSETS) / "refdata/shop.txt"));
  std::string line;
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> out;
  // Lines count from 1: the first is ignored, the second gives the field names, and records start
  // at the third.
  for (int n = 1; std::getline(in, line); ++n) {
    // With CRLF line ends getline leaves the carriage return in place, and it would become part of
    // the last field name or cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream row(line);
    // An empty cell between tabs is kept, but one after the last tab is not: "a", tab, "b", tab
    // gives two cells. Such a field is then absent from the record, and looking it up with at()
    // throws.
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (n == 2) names = cells;
    // A blank line has no cells and is dropped, so it does not become an empty record.
    if (n < 3 || cells.empty()) continue;
    auto& record = out.emplace_back();
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i) record[names[i]] = cells[i];
  }
  return out;
}

class CharacterContentTest : public engine::test::SceneFixture {};

// Joins the shop table to the character model: a record's type and item type select the piece
// maps, and its Desc cell must be a key in each of them.
TEST_F(CharacterContentTest, EverySkinTheShopSellsHasItsPieceInItsSet) {
  engine::GameObject* model = engine::Templates::Instantiate("Prefab/Character/Model");
  ASSERT_NE(model, nullptr);
  PlayerView* view = model->GetComponentInChildren<PlayerView>(true);
  ASSERT_NE(view, nullptr);
  // Keys are ShopType followed by ShopItemType, so "Angel" and "Cloth" give "AngelCloth". A hair
  // skin must be present in all three hair maps, while clothes and shoes belong to one side.
  const std::map<std::string, std::vector<const PlayerView::PieceMap*>> sets{
      {"AngelCloth", {&view->angelClothDic}},
      {"DemonCloth", {&view->demonClothDic}},
      {"AngelShoe", {&view->angelShoesDic}},
      {"DemonShoe", {&view->demonShoesDic}},
      {"HairHair", {&view->angelHairDic, &view->demonHairDic, &view->normalHairDic}},
  };
  int checked = 0;
  for (const auto& record : ShopRecords()) {
    const auto set = sets.find(record.at("ShopType") + record.at("ShopItemType"));
    if (set == sets.end()) continue;  // effects are particles, not pieces
    for (const PlayerView::PieceMap* map : set->second) {
      EXPECT_TRUE(map->count(record.at("Desc"))) << set->first << " has no piece " << record.at("Desc");
      ++checked;
    }
  }
  // Guards against an empty pass: if the table had no records, or its type names no longer matched
  // the sets, the loop would check nothing.
  EXPECT_GT(checked, 0);
}

// Parameters and states are found by name, so renaming one in the controller without changing this
// list fails here. Parameters must also have the listed type.
TEST_F(CharacterContentTest, TheCharacterAnimatorKnowsEveryTriggerParameterAndPose) {
  const auto graph = engine::Resources::Load<engine::AnimatorController>("Anim/Player");
  ASSERT_NE(graph, nullptr);
  using Type = engine::AnimatorParameterType;
  const std::vector<std::pair<const char*, Type>> parameters{
      {"Idle", Type::Trigger},    {"Walk", Type::Trigger},      {"Fly", Type::Trigger},      {"StairUp", Type::Trigger},
      {"StairDown", Type::Trigger}, {"Cry", Type::Trigger},     {"Present", Type::Trigger},  {"Sad", Type::Trigger},
      {"FlyLeft", Type::Trigger}, {"FlyRight", Type::Trigger},  {"FlyForward", Type::Trigger}, {"Up", Type::Trigger},
      {"Down", Type::Trigger},    {"Change", Type::Int},        {"WalkDir", Type::Int},      {"FlySpeed", Type::Float},
      {"WalkSpeed", Type::Float}};
  for (const auto& [name, type] : parameters) {
    const engine::AnimatorParameter* p = graph->FindParameter(name);
    // Stops the test on a missing parameter, because the next line dereferences it.
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->type, type) << name;
  }
  // FindState gives an index, and a negative one means that the state is absent.
  for (const char* state : {"Idle", "Walk", "WalkLeft", "WalkRight", "Fly", "FlyLeft", "FlyRight", "FlyForward",
                            "StairUp", "StairDown", "Cry", "Sad", "Up", "Down", "Present1", "Present2", "Present3",
                            "Present4", "Present5"})
    EXPECT_GE(graph->FindState(state), 0) << state;
  for (const char* path : {"Anim/AngelWings", "Anim/DemonWings", "Anim/Hair"}) {
    const auto other = engine::Resources::Load<engine::AnimatorController>(path);
    ASSERT_NE(other, nullptr) << path;
    EXPECT_NE(other->FindParameter("Show"), nullptr) << path;
  }
}

// Relies on the log: a lookup or a bone binding that fails is expected to report itself, so the
// test runs the whole model and then requires a quiet log.
TEST_F(CharacterContentTest, EveryLookedUpPathAndEveryAnimatedBoneIsThere) {
  // Must exist before the model is created, so that messages from its creation are captured too.
  engine::LogCapture log;
  engine::GameObject* model = engine::Templates::Instantiate("Prefab/Character/Model");
  ASSERT_NE(model, nullptr);
  Frames(1);
  for (engine::Animator* animator : model->GetComponentsInChildren<engine::Animator>(true)) {
    ASSERT_NE(animator->Controller(), nullptr) << animator->Name();
    for (const engine::AnimatorState& state : animator->Controller()->States()) {
      // Each state is played and given a frame of its own, so that its animation is really applied
      // to the bones before the next state replaces it.
      animator->Play(state.name);
      Frames(1);
    }
  }
  // Anything other than Info fails, warnings included, and the line's text is shown as the reason.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// The parts take originScale as the size they grow to, so a part committed at scale zero would
// stay invisible. No frame is run here: the value must be set once the model is instantiated.
TEST_F(CharacterContentTest, PartsStartAtTheirFullSizeSoThatTheyCanGrowToIt) {
  engine::GameObject* model = engine::Templates::Instantiate("Prefab/Character/Model");
  PlayerView* view = model->GetComponentInChildren<PlayerView>(true);
  ASSERT_NE(view, nullptr);
  for (const HeadView* head : {view->angelHead, view->demonHead}) EXPECT_GT(head->originScale.x, 0.5f);
  // Both sides have six wing pieces, and each needs its transform as well as a full-size scale.
  for (bool angel : {true, false}) {
    const auto pieces = angel ? std::vector<WingsView*>{view->angelWings1, view->angelWings2, view->angelWings3,
                                                         view->angelWings4, view->angelWings5, view->angelWings6}
                              : std::vector<WingsView*>{view->demonWings1, view->demonWings2, view->demonWings3,
                                                         view->demonWings4, view->demonWings5, view->demonWings6};
    for (const WingsView* w : pieces) {
      ASSERT_NE(w->trWings, nullptr);
      EXPECT_GT(w->originScale.x, 0.5f);
    }
  }
  // The chord count must match MAX_CHORDS exactly, so changing the constant means changing the
  // committed model as well.
  EXPECT_EQ(view->angelWeapon->chordList.size(), static_cast<size_t>(AngelWeaponView::MAX_CHORDS));
  EXPECT_FALSE(view->demonWeapon->partList.empty());
}

}  // namespace
}  // namespace game
