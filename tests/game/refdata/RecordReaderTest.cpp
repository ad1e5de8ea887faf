/*
 * Checks how table text becomes typed records, from a single cell up to whole tables. The reader
 * tests put one row into a bare record and read column "v" back as different types, comparing both
 * the value and the exact log text. The table tests send text through LoadTableByText and
 * LoadByTable, then look into the static map of the record type and, for the shop, into the
 * category map filled by the same load. Those maps outlive a test, so whoever loads rows empties
 * them first. A LogCapture must exist before the call whose messages it is to hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"

using namespace game;

namespace {

// A record that reads nothing by itself, so each test drives one reader.
class RefProbe : public RefBase {
 public:
  // This name stands in quotes in the column errors expected below, so the two have to agree.
  std::string_view GetRefName() const override { return "RefProbe"; }
};

RefProbe ProbeOn(RefRow row, int32_t line = 7) {
  RefProbe probe;
  probe.LoadByLine(row, line);
  return probe;
}

// Keeps text and order but drops the level, so comparisons made through it say nothing about
// severity.
std::vector<std::string> Texts(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines()) out.push_back(line.text);
  return out;
}

// The message ends after the colon because an absent column has no cell text to quote; a bad cell
// puts its text there, as in "...: yes".
const std::string COLUMN_ERROR_ABSENT = "表\"RefProbe\"：第7行第v列数据填写错误: ";

}  // namespace

// A cell counts only if the whole of it parses: "12abc" gives 0, not 12, and "1.5" is 0 as an
// integer but 1.5 as a float. 2147483648 is one above the largest int32_t, so the integer reader
// gives 0 instead of wrapping while the float reader still takes it. A comma is no decimal point,
// whatever the locale. None of these failures leaves a trace in the log.
TEST(RecordReaders, IntegersAndFloatsParseLocaleFreeAndBadTextGivesZeroQuietly) {
  struct Case {
    const char* cell;
    int32_t asInt;
    float asFloat;
  } cases[] = {
      {"42", 42, 42.0f},    {"-17", -17, -17.0f},  {"+8", 8, 8.0f},         {"", 0, 0.0f},
      {"1.5", 0, 1.5f},     {"-0.25", 0, -0.25f},  {"abc", 0, 0.0f},        {"12abc", 0, 0.0f},
      {"2147483647", 2147483647, 2147483647.0f},   {"2147483648", 0, 2147483648.0f},
      {"1,5", 0, 0.0f},     {"3e2", 0, 300.0f},    {"--1", 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    engine::LogCapture log;
    // The capture is already running here, so a message from loading the row would fail the quiet
    // check as well.
    RefProbe probe = ProbeOn({{"v", c.cell}});
    EXPECT_EQ(probe.GetInt("v"), c.asInt);
    EXPECT_FLOAT_EQ(probe.GetFloat("v"), c.asFloat);
    EXPECT_TRUE(log.Lines().empty());
  }
}

// Surrounding blanks are dropped and an empty cell is a quiet false. "1" is not a way to write
// true: it gives false and is logged with the cell's text.
TEST(RecordReaders, BooleansAcceptTrueAndFalseInAnyCaseAndLogAnythingElse) {
  struct Case {
    const char* cell;
    bool value;
    std::vector<std::string> log;
  } cases[] = {
      {"true", true, {}},
      {"TRUE", true, {}},
      {" False ", false, {}},
      {"", false, {}},
      {"1", false, {"表\"RefProbe\"：第7行第v列数据填写错误: 1"}},
      {"yes", false, {"表\"RefProbe\"：第7行第v列数据填写错误: yes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    engine::LogCapture log;
    EXPECT_EQ(ProbeOn({{"v", c.cell}}).GetBool("v"), c.value);
    EXPECT_EQ(Texts(log), c.log);
  }
}

// A number is cast without asking whether an enumerator has it: "2" is Task, and "7" comes back as
// an unnamed value 7, so code that switches over the result can meet values outside the list. An
// unknown word gives the default and a log line; an empty cell gives the same default silently.
TEST(RecordReaders, EnumerationsReadNamesInAnyCaseAndNumbersEvenWithoutAName) {
  struct Case {
    const char* cell;
    UnLockType value;
    std::vector<std::string> log;
  } cases[] = {
      {"Gold", UnLockType::Gold, {}},
      {"gold", UnLockType::Gold, {}},
      {"AD", UnLockType::Ad, {}},
      {"2", UnLockType::Task, {}},
      {"7", static_cast<UnLockType>(7), {}},
      {"", UnLockType::None, {}},
      {"Diamond", UnLockType::None, {"字段名v:填写错误 UnLockType枚举不存在Diamond这个值, 将返回一个默认值"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    engine::LogCapture log;
    EXPECT_EQ(ProbeOn({{"v", c.cell}}).GetEnum<UnLockType>("v"), c.value);
    EXPECT_EQ(Texts(log), c.log);
  }
}

TEST(RecordReaders, AnAbsentColumnLogsTheColumnErrorAndGivesTheDefault) {
  // The row has a column, just not "v", so what is tested is a missing column and not an empty
  // row.
  RefProbe probe = ProbeOn({{"other", "5"}});
  engine::LogCapture log;
  EXPECT_EQ(probe.GetInt("v"), 0);
  EXPECT_EQ(probe.GetFloat("v"), 0.0f);
  EXPECT_FALSE(probe.GetBool("v"));
  EXPECT_EQ(probe.GetString("v"), "");
  // The int, float, bool and string reads each log the same line once, which makes four.
  EXPECT_EQ(Texts(log), std::vector<std::string>(4, COLUMN_ERROR_ABSENT));

  // Emptied so that the enumeration read is judged alone. It logs twice: first the missing column,
  // then the enumeration's own message, with nothing where the bad name would stand. An empty cell
  // in an existing column logs neither.
  log.Clear();
  EXPECT_EQ(probe.GetEnum<ShopType>("v"), ShopType::Angel);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            COLUMN_ERROR_ABSENT,
                            "字段名v:填写错误 ShopType枚举不存在这个值, 将返回一个默认值",
                        }));
}

// The result is optional: empty text is a valid zero, while text that cannot be converted gives no
// value and logs the type, the text and the reason.
TEST(RecordReaders, ParseValueConvertsOneTrimmedValueOrLogsWhyNot) {
  engine::LogCapture log;
  EXPECT_EQ(RefBase::ParseValue<int32_t>(" 12 "), 12);
  EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
  EXPECT_EQ(RefBase::ParseValue<float>(""), 0.0f);
  // Nine billion does not fit into 32 bits, so this fails if the value passes through an int32_t
  // on the way.
  EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(RefBase::ParseValue<ShopItemType>("effect"), ShopItemType::Effect);
  EXPECT_EQ(RefBase::ParseValue<std::string>("  hair "), "hair");
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_FALSE(RefBase::ParseValue<int32_t>("x1").has_value());
  EXPECT_TRUE(log.Contains("ParseValue type:Int32, value:x1, failed: Input string was not in a correct format."));
  // Each piece is trimmed, so " 3" counts as 3, and the piece that fails to parse is left out
  // instead of becoming a 0 in the list.
  EXPECT_EQ(RefBase::GetList<int32_t>("1;2; 3;x", ';'), (std::vector<int32_t>{1, 2, 3}));
}

// ClearData is static, yet it affects a record that already exists: "v" was in its row, but
// afterwards reads as an absent column. Whatever a record needs from its row has to be read before
// the data is cleared.
TEST(RecordReaders, ReadingStopsAtTheRowWhenDataIsCleared) {
  RefProbe probe = ProbeOn({{"v", "3"}});
  RefBase::ClearData();
  engine::LogCapture log;
  EXPECT_EQ(probe.GetInt("v"), 0);
  EXPECT_EQ(Texts(log), std::vector<std::string>{COLUMN_ERROR_ABSENT});
}

class ShopTable : public ::testing::Test {
 protected:
  // One load fills both static maps, so both are emptied; category entries left from an earlier
  // test would upset the list sizes checked below.
  void SetUp() override {
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
  }
  void Load(const std::string& body) {
    const std::string text = "shop items\nItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n" + body;
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", text, 2, 3));
  }
};

TEST_F(ShopTable, RowsBecomeRecordsGroupedByCategoryInTableOrder) {
  engine::LogCapture log;
  // The ids are out of order on purpose, "demon" is in lower case and the last row has no
  // ShopType; the checks below depend on each of these.
  Load("3\tGold\t500\t2\tAngel\tCloth\ticon_a2\n"
       "1\tNone\t0\t1\tAngel\tCloth\ticon_a1\n"
       "2\tAd\t3\t1\tdemon\tShoe\ticon_d1\n"
       "4\tTask\t101\t2\t\tEffect\ticon_e\n");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LoadTable:<shop> end !!! cnt:4"));
  ASSERT_EQ(RefShop::cacheMap.size(), 4u);
  std::vector<int32_t> order;
  for (const auto& [id, record] : RefShop::cacheMap) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2, 4}));  // the table's order, not the ids'

  const RefShop* gold = RefShop::GetRef(3);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->UnLockType, UnLockType::Gold);
  EXPECT_EQ(gold->Param, 500);
  EXPECT_EQ(gold->Desc, "2");
  EXPECT_EQ(gold->IconName, "icon_a2");
  // Lines are counted from the top of the text, header lines included, so the first data row is 3.
  EXPECT_EQ(gold->line, 3);

  // Rows 3, 1 and 4 end up here. The inner map lists its kinds in the order the table first
  // mentions them, so Cloth comes before Effect.
  const auto& angel = *RefShop::shopTypeCacheMap.Find(ShopType::Angel);
  std::vector<ShopItemType> kinds;
  for (const auto& [kind, list] : angel) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<ShopItemType>{ShopItemType::Cloth, ShopItemType::Effect}));  // empty ShopType is Angel
  const auto& cloths = *angel.Find(ShopItemType::Cloth);
  ASSERT_EQ(cloths.size(), 2u);
  EXPECT_EQ(cloths[0]->ItemId, 3);
  EXPECT_EQ(cloths[1]->ItemId, 1);
  EXPECT_EQ(RefShop::shopTypeCacheMap.Find(ShopType::Demon)->Find(ShopItemType::Shoe)->front()->ItemId, 2);
}

// "05" parses to 5 and so meets the key of the first row. The id map then holds only the second
// record, but the category list still points to both, so the first record has to stay alive after
// it is replaced there.
TEST_F(ShopTable, ARepeatedItemIdKeepsTheLaterRecordButBothInTheirCategory) {
  Load("5\tNone\t0\t1\tHair\tHair\tfirst\n"
       "05\tGold\t20\t2\tHair\tHair\tsecond\n");
  ASSERT_EQ(RefShop::cacheMap.size(), 1u);
  EXPECT_EQ(RefShop::GetRef(5)->IconName, "second");
  const auto& hair = *RefShop::shopTypeCacheMap.Find(ShopType::Hair)->Find(ShopItemType::Hair);
  ASSERT_EQ(hair.size(), 2u);
  EXPECT_EQ(hair[0]->IconName, "first");
  EXPECT_EQ(hair[1]->IconName, "second");
}

// A price, an id or a place in the shop that cannot be read would sell the
// item for nothing, pay for buying it, or file it nowhere: such a row is left
// out with one warning, and the rows around it load as before.
TEST(BadTableRows, AreLeftOutWithAWarningNamingTableRowAndColumnAndTheRestLoads) {
  const std::string SHOP_FIELDS = "ItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n";
  const std::string SPIN_FIELDS = "Index\tRewardType\tValue\tProbability\n";
  struct Case {
    const char* table;   // "shop" or "spin"
    std::string fields;  // the field line
    std::string badRow;  // line 3; a good row follows on line 4
    std::string goodRow;  // refused as well when the bad row's column is missing
    const char* warning;
  } cases[] = {
      {"shop", SHOP_FIELDS, "abc\tNone\t0\t1\tAngel\tCloth\tx", "9\tNone\t0\t1\tAngel\tCloth\ty",
       "Table \"shop\", row 3, column \"ItemId\": \"abc\" is not a whole number; the row is left out"},
      {"shop", SHOP_FIELDS, "7\tGold\t-200\t1\tAngel\tCloth\tx", "9\tNone\t0\t1\tAngel\tCloth\ty",
       "Table \"shop\", row 3, column \"Param\": \"-200\" is below 0; the row is left out"},
      {"shop", SHOP_FIELDS, "7\tGold\tcheap\t1\tAngel\tCloth\tx", "9\tNone\t0\t1\tAngel\tCloth\ty",
       "Table \"shop\", row 3, column \"Param\": \"cheap\" is not a whole number; the row is left out"},
      {"shop", SHOP_FIELDS, "7\tFree\t0\t1\tAngel\tCloth\tx", "9\tNone\t0\t1\tAngel\tCloth\ty",
       "Table \"shop\", row 3, column \"UnLockType\": \"Free\" names no UnLockType; the row is left out"},
      {"shop", SHOP_FIELDS, "7\tNone\t0\t1\tHeaven\tCloth\tx", "9\tNone\t0\t1\tAngel\tCloth\ty",
       "Table \"shop\", row 3, column \"ShopType\": \"Heaven\" names no ShopType; the row is left out"},
      {"shop", "ItemId\tUnLockType\tDesc\tShopType\tShopItemType\tIconName\n", "7\tNone\t1\tAngel\tCloth\tx",
       "9\tNone\t1\tAngel\tCloth\ty", "Table \"shop\", row 3, column \"Param\": the column is missing; the row is left out"},
      {"spin", SPIN_FIELDS, "0\tAngelCoin\t-50\t10", "9\tDemonCoin\t20\t10",
       "Table \"spin\", row 3, column \"Value\": \"-50\" is below 0; the row is left out"},
      {"spin", SPIN_FIELDS, "0\tRuby\t50\t10", "9\tDemonCoin\t20\t10",
       "Table \"spin\", row 3, column \"RewardType\": \"Ruby\" names no RewardType; the row is left out"},
      {"spin", SPIN_FIELDS, "x\tAngelCoin\t50\t10", "9\tDemonCoin\t20\t10",
       "Table \"spin\", row 3, column \"Index\": \"x\" is not a whole number; the row is left out"},
      {"spin", "Index\tRewardType\tProbability\n", "0\tAngelCoin\t10", "9\tDemonCoin\t10",
       "Table \"spin\", row 3, column \"Value\": the column is missing; the row is left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badRow);
    // The cases share the static maps and reuse id 9 for the good row, so a leftover from the case
    // before could pass for a fresh load.
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
    RefSpin::cacheMap.clear();
    engine::LogCapture log;
    const std::string text = "d\n" + c.fields + c.badRow + "\n" + c.goodRow + "\n";
    const TableRows rows = D2TableMgr::LoadTableByText(c.table, text, 2, 3);
    const bool shop = std::string(c.table) == "shop";
    // The map that is passed decides the record type, and the two maps differ in type, hence two
    // calls; the table name serves the messages.
    if (shop)
      D2TableMgr::LoadByTable(RefShop::cacheMap, rows);
    else
      D2TableMgr::LoadByTable(RefSpin::cacheMap, rows);
    EXPECT_EQ(log.Count(c.warning), 1);
    // A missing column is a fault of every row, so row 4 is refused too, the map stays empty and a
    // warning takes the place of the count. The checks for one surviving record would fail here,
    // so they are skipped.
    if (std::string(c.warning).find("the column is missing") != std::string::npos) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("LoadTable:<") + c.table + "> has no usable row"));
      EXPECT_TRUE(shop ? RefShop::cacheMap.empty() : RefSpin::cacheMap.empty());
      continue;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("LoadTable:<") + c.table + "> end !!! cnt:1"));
    // Two lines in all also means that the refused cell is not reported a second time by the
    // ordinary column error.
    EXPECT_EQ(log.Lines().size(), 2u) << "one warning for the row, then the count";
    if (shop) {
      ASSERT_EQ(RefShop::cacheMap.size(), 1u);
      ASSERT_NE(RefShop::cacheMap.Find(9), nullptr);
      // The refused row still counts as a line, so the good record keeps its place in the text.
      EXPECT_EQ(RefShop::GetRef(9)->line, 4);
      const auto& cloths = *RefShop::shopTypeCacheMap.Find(ShopType::Angel)->Find(ShopItemType::Cloth);
      ASSERT_EQ(cloths.size(), 1u);  // the refused row is in no category either
      EXPECT_EQ(cloths[0]->ItemId, 9);
    } else {
      ASSERT_EQ(RefSpin::cacheMap.size(), 1u);
      ASSERT_NE(RefSpin::cacheMap.Find(9), nullptr);
    }
  }
}

// Nothing usable in a table is said, whatever the reason.
TEST(BadTableRows, ATableWithoutAUsableRowWarns) {
  const std::string WARNING = "LoadTable:<shop> has no usable row";
  const char* texts[] = {
      "",                                                                      // empty
      "items\nItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n",  // header only
      "\x89PNG\r\n\x1a\n\xff\xfe garbage \x01\x02\nmore garbage\nand more\n",            // garbage
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    RefShop::cacheMap.clear();
    RefShop::shopTypeCacheMap.clear();
    engine::LogCapture log;
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", text, 2, 3));
    EXPECT_EQ(log.Count(WARNING), 1);
    EXPECT_TRUE(RefShop::cacheMap.empty());
  }
}

// IconName is not a column the shop insists on: without it the row still loads, with an empty name
// and an error, whereas a missing Param refuses the row.
TEST_F(ShopTable, AMissingIconColumnLogsTheColumnErrorAndLeavesTheIconEmpty) {
  engine::LogCapture log;
  const std::string text = "shop items\nItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\n"
                           "8\tNone\t0\t1\tAngel\tShoe\n";
  D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", text, 2, 3));
  // The ordinary column error quotes the record type, "RefShop"; the warnings for refused rows
  // quote the table name, "shop".
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "表\"RefShop\"：第3行第IconName列数据填写错误: "));
  EXPECT_EQ(RefShop::GetRef(8)->IconName, "");
}

// A failed lookup returns null and logs the record type and the key, negative keys included. The
// maps are not emptied here, so no other test in the program may load these ids.
TEST(RecordLookups, MissingIdsLogTheirTypesErrorLine) {
  engine::LogCapture log;
  EXPECT_EQ(RefShop::GetRef(99), nullptr);
  EXPECT_EQ(RefSpin::GetRef(99), nullptr);
  EXPECT_EQ(RefSign::GetRef(99), nullptr);
  EXPECT_EQ(RefTask::GetRef(-4), nullptr);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"error RefShop key:99", "error RefSpin key:99",
                                                  "error RefSign key:99", "error RefTask key:-4"}));
}

// Index, Day and TaskId are the keys under which the three tables file their rows. "demoncoin" is
// in lower case to show that names ignore case on the way through a table too.
TEST(RecordLookups, SpinSignAndTaskRowsReadTheirColumns) {
  RefSpin::cacheMap.clear();
  RefSign::cacheMap.clear();
  RefTask::cacheMap.clear();
  D2TableMgr::LoadByTable(RefSpin::cacheMap, D2TableMgr::LoadTableByText(
                                                 "spin", "d\nIndex\tRewardType\tValue\tProbability\n2\tdemoncoin\t60\t15\n", 2, 3));
  D2TableMgr::LoadByTable(RefSign::cacheMap,
                          D2TableMgr::LoadTableByText("sign", "d\nDay\tRewardType\tRewardNum\n3\tAngelCoin\t80\n", 2, 3));
  D2TableMgr::LoadByTable(RefTask::cacheMap,
                          D2TableMgr::LoadTableByText("task", "d\nTaskId\tTaskType\tCondition\n101\tBestScore\t500\n", 2, 3));
  const RefSpin* spin = RefSpin::GetRef(2);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->RewardType, RewardType::DemonCoin);
  EXPECT_EQ(spin->Value, 60);
  EXPECT_EQ(spin->Probability, 15);
  ASSERT_NE(RefSign::GetRef(3), nullptr);
  EXPECT_EQ(RefSign::GetRef(3)->RewardType, RewardType::AngelCoin);
  EXPECT_EQ(RefSign::GetRef(3)->RewardNum, 80);
  ASSERT_NE(RefTask::GetRef(101), nullptr);
  EXPECT_EQ(RefTask::GetRef(101)->TaskType, TaskType::BestScore);
  EXPECT_EQ(RefTask::GetRef(101)->Condition, 500);
}

// An unnamed value is written as its number, 9 becoming "9", and a number is read back even
// without a name, as "-1" shows. Names ignore case but not inner blanks, so "Angel Coin" is no
// value at all.
TEST(Enumerations, NamesRoundTripAndUnnamedValuesUseTheirNumber) {
  EXPECT_EQ(EnumName(TaskType::BestScore), "BestScore");
  EXPECT_EQ(EnumName(ShopType::Hair) + EnumName(ShopItemType::Hair), "HairHair");
  EXPECT_EQ(EnumName(static_cast<ShopItemType>(9)), "9");
  EXPECT_EQ(ParseEnum<RewardType>("angelcoin"), RewardType::AngelCoin);
  EXPECT_EQ(ParseEnum<RewardType>("-1"), static_cast<RewardType>(-1));
  EXPECT_FALSE(ParseEnum<RewardType>("Angel Coin").has_value());
}
