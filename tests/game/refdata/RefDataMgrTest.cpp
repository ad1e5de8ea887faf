/*
 * Runs the start-up load of the sign, shop, task and spin tables through the frame loop, then
 * checks the contents of the table files themselves. The load tests judge the outcome by the log,
 * the pending count and the static record maps, once with all files and once with one left out.
 * The content tests skip the routine and parse the files directly, so a failure there points to
 * the data or the parser rather than to the loading. Both paths fill the same static maps, which
 * keep their records between tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "game/frame/CoDelegator.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "tests/support/TempAssets.h"

using namespace game;

namespace {

// Reads from the default asset folder, whatever assets a test has put in place for the engine.
// Binary mode keeps the line ends as they are in the file, and a file that cannot be opened gives
// an empty string.
std::string ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(ENGINE_DEFAULT_ASSETS) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> InfoLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Info) out.push_back(line.text);
  return out;
}

// Runs the start-up load to its end, a frame at a time.
void RunTableLoad() {
  // The load is a routine that may need several frames, so the loop ticks until it ends. The limit
  // of 100 frames turns a load that never finishes into a failed test instead of a hang.
  engine::RoutineHandle load = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
  for (int frame = 0; frame < 100 && load.IsRunning(); ++frame) engine::FrameLoop::Get().Tick(1.0f / 60.0f);
  // A failed ASSERT returns from this helper only, so the calling test still goes on to its own
  // checks. It also requires the helper to return void.
  ASSERT_FALSE(load.IsRunning());
}

}  // namespace

TEST(RefDataMgr, LoadsTheFourTablesInOrderAndLogsEachCount) {
  engine::LogCapture log;
  RunTableLoad();
  std::vector<std::string> lines;
  // Keeps the lines that start with either prefix, so that other info lines cannot upset the exact
  // comparison of order and wording.
  for (const std::string& line : InfoLines(log))
    if (line.rfind("RefDataMgr", 0) == 0 || line.rfind("LoadTable", 0) == 0) lines.push_back(line);
  // Counts come from the maps rather than fixed numbers, so adding a row to a table does not break
  // this test. The order sign, shop, task, spin is fixed.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "RefDataMgr Init Start!!!",
                       "LoadTable:<sign> end !!! cnt:" + std::to_string(RefSign::cacheMap.size()),
                       "LoadTable:<shop> end !!! cnt:" + std::to_string(RefShop::cacheMap.size()),
                       "LoadTable:<task> end !!! cnt:" + std::to_string(RefTask::cacheMap.size()),
                       "LoadTable:<spin> end !!! cnt:" + std::to_string(RefSpin::cacheMap.size()),
                       "RefDataMgr Init End!!!",
                   }));
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_GT(RefSign::cacheMap.size(), 0u);
  EXPECT_GT(RefShop::cacheMap.size(), 0u);
  EXPECT_GT(RefTask::cacheMap.size(), 0u);
  EXPECT_GT(RefSpin::cacheMap.size(), 0u);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(RefDataMgr, AMissingTableIsReportedAndLeftEmptyWhileTheLoadStillFinishes) {
  engine::LogCapture log;
  {
    ::test::TempAssets assets;  // every table but the wheel's
    // Copies three tables and leaves out spin. The load has to run inside this block, while the
    // temporary assets exist; the log is declared outside it so that it can be read afterwards.
    for (const char* name : {"sign", "shop", "task"}) {
      std::string table = std::string("refdata/") + name + ".txt";
      assets.Write(table, ReadAsset(table));
    }
    RunTableLoad();
  }

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/spin"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoadTable:<spin> end !!! cnt:0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RefDataMgr Init End!!!"));
  // The failed table must also be counted off, or anything waiting for zero would wait forever.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  // An earlier test may have filled this static map, so the check also shows that old records do
  // not outlast a load whose table is missing.
  EXPECT_TRUE(RefSpin::cacheMap.empty());
  EXPECT_GT(RefShop::cacheMap.size(), 0u);
}

// The committed tables, parsed straight from their files.
class CommittedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
    RefSpin::cacheMap.clear();
    RefSign::cacheMap.clear();
    RefTask::cacheMap.clear();
    engine::LogCapture log;
    Load(RefShop::cacheMap, "shop");
    Load(RefSpin::cacheMap, "spin");
    Load(RefSign::cacheMap, "sign");
    Load(RefTask::cacheMap, "task");
    // A cell that logs an error while loading fails each test of this fixture, even one that never
    // looks at that table.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
  template <class R>
  void Load(RecordMap<int32_t, const R*>& map, const std::string& name) {
    const std::string text = ReadAsset("refdata/" + name + ".txt");
    // Catches a missing file here, because an empty text would parse into no rows without an error
    // line.
    ASSERT_FALSE(text.empty()) << name;
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText(name, text, 2, 3));
  }
};

TEST_F(CommittedTables, TheShopSellsEveryCategoryWithAFreeFirstItemAndSkinIdsTheCharacterHas) {
  const std::vector<std::pair<ShopType, ShopItemType>> categories = {
      {ShopType::Angel, ShopItemType::Cloth}, {ShopType::Angel, ShopItemType::Shoe},
      {ShopType::Angel, ShopItemType::Effect}, {ShopType::Demon, ShopItemType::Cloth},
      {ShopType::Demon, ShopItemType::Shoe},  {ShopType::Demon, ShopItemType::Effect},
      {ShopType::Hair, ShopItemType::Hair}};
  std::vector<std::pair<ShopType, ShopItemType>> seen;
  for (const auto& [side, kinds] : RefShop::shopTypeCacheMap)
    for (const auto& [kind, list] : kinds) seen.emplace_back(side, kind);
  EXPECT_EQ(seen, categories);  // table order is the shop's tab and reward order

  std::map<ShopType, int> taskItems;
  for (const auto& [side, kind] : categories) {
    // Gives for example "AngelCloth", so that category's first icon must be "AngelCloth_1".
    const std::string category = EnumName(side) + EnumName(kind);
    SCOPED_TRACE(category);
    const auto& items = *RefShop::shopTypeCacheMap.Find(side)->Find(kind);
    EXPECT_GE(items.size(), 4u);
    EXPECT_LE(items.size(), 6u);
    EXPECT_EQ(items.front()->UnLockType, UnLockType::None);
    std::set<std::string> descs;
    // Starts again for each category. Gold prices must rise strictly from one gold item to the
    // next, skipping items unlocked in other ways, and the first must be above 0.
    int lastPrice = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const RefShop& item = *items[i];
      EXPECT_TRUE(descs.insert(item.Desc).second) << "skin id " << item.Desc << " twice";
      // Effects: "0" is no trail, "1" to "3" the three trails; other pieces are named from "1".
      const int expectedDesc = kind == ShopItemType::Effect ? static_cast<int>(i) : static_cast<int>(i) + 1;
      EXPECT_EQ(item.Desc, std::to_string(expectedDesc));
      EXPECT_EQ(item.IconName, category + "_" + item.Desc);
      if (i > 0) {
        EXPECT_NE(item.UnLockType, UnLockType::None) << item.ItemId;
      }
      if (item.UnLockType == UnLockType::Gold) {
        EXPECT_GT(item.Param, lastPrice) << item.ItemId;
        lastPrice = item.Param;
      }
      if (item.UnLockType == UnLockType::Ad) {
        EXPECT_GE(item.Param, 2);
        EXPECT_LE(item.Param, 5);
      }
      if (item.UnLockType == UnLockType::Task) {
        // For a task item Param is a task id, so it has to exist in the task table.
        EXPECT_NE(RefTask::cacheMap.Find(item.Param), nullptr) << "task " << item.Param;
        ++taskItems[side];
      }
    }
  }
  // Counted over all kinds of a side together: one task item among the Angel pieces and one among
  // the Demon pieces.
  EXPECT_EQ(taskItems[ShopType::Angel], 1);
  EXPECT_EQ(taskItems[ShopType::Demon], 1);
}

TEST_F(CommittedTables, TheWheelHasEightWeightedSlotsOfAlternatingCoins) {
  ASSERT_EQ(RefSpin::cacheMap.size(), 8u);
  int index = 0;
  for (const auto& [id, slot] : RefSpin::cacheMap) {
    // Ids must run from 0 to 7 in table order, so the slot's parity decides its coin: even is
    // Angel, odd is Demon.
    EXPECT_EQ(id, index);
    EXPECT_EQ(slot->RewardType, index % 2 == 0 ? RewardType::AngelCoin : RewardType::DemonCoin);
    EXPECT_GE(slot->Value, 20);
    EXPECT_LE(slot->Value, 200);
    EXPECT_GT(slot->Probability, 0);
    ++index;
  }
  // The biggest amounts are the rarest.
  const RefSpin* smallest = RefSpin::GetRef(0);
  const RefSpin* biggest = RefSpin::GetRef(7);
  EXPECT_LT(biggest->Probability, smallest->Probability);
}

TEST_F(CommittedTables, SignInHasSevenDaysAndTasksUseTheGamesTypes) {
  ASSERT_EQ(RefSign::cacheMap.size(), 7u);
  // With exactly seven records, finding each of 1 to 7 proves that there is no other day and no
  // gap.
  for (int day = 1; day <= 7; ++day) {
    ASSERT_NE(RefSign::cacheMap.Find(day), nullptr) << day;
    EXPECT_GT(RefSign::GetRef(day)->RewardNum, 0);
  }
  EXPECT_GE(RefTask::cacheMap.size(), 3u);
  for (const auto& [id, task] : RefTask::cacheMap) {
    EXPECT_NE(task->TaskType, TaskType::Nothing) << id;
    EXPECT_GT(task->Condition, 0) << id;
  }
}
