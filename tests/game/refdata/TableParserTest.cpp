#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/refdata/D2TableMgr.h"

using namespace game;

namespace {

std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) out.push_back(line.text);
  return out;
}

// Returns the keys as the map stores them, which is the untrimmed first cell.
std::vector<std::string> Keys(const TableRows& rows) {
  std::vector<std::string> out;
  for (const auto& [key, row] : rows) out.push_back(key);
  return out;
}

struct MalformedCase {
  const char* what;
  const char* text;
  std::vector<std::string> keys;    // raw keys of the rows, in order
  std::vector<std::string> errors;  // exact error lines, in order
};

}  // namespace

TEST(TableParser, MalformedTablesLogTheirExactLinesAndKeepWhatIsSound) {
  const std::vector<MalformedCase> cases = {
      {"a blank field line leaves the table without fields", "desc\n  \t \n1\ta\n2\tb\n", {},
       {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
      {"a single-value record line is skipped", "desc\nId\tName\n7\n8\tb\n", {"8"},
       {"这是一个空行,表:t , 行:3"}},
      {"a repeated raw key keeps the first row",
       "desc\nId\tName\n1\ta\n1\tb\n",
       {"1"},
       {"An item with the same key has already been added. Key: 1 t : 键:1 , 行:4"}},
      {"a line of spaces keeps its number", "desc\nId\tName\n   \n5\n", {}, {"这是一个空行,表:t , 行:4"}},
      {"two line feeds in a row are no line at all", "desc\nId\tName\n\n5\n", {}, {"这是一个空行,表:t , 行:3"}},
      {"empty trailing lines add nothing", "desc\nId\tName\n1\ta\n\n\n\n", {"1"}, {}},
      {"a table of only the description and fields has no rows", "desc\nId\tName\n", {}, {}},
      {"an empty text has no rows", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    TableRows rows = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
    EXPECT_EQ(Keys(rows), c.keys);
    EXPECT_EQ(ErrorLines(log), c.errors);
  }
}

TEST(TableParser, CrLfTextParsesExactlyLikeLfText) {
  // The last record has one value on purpose, so there is an error line to compare as well as
  // rows. The padded cell and the trailing tab would show a carriage return left behind in a
  // value.
  const std::string lf = "ids and names\nId\tName\tCount\n1\t angel \t3\n2\tdemon\t\n3\n";
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

  engine::LogCapture lfLog;
  TableRows a = D2TableMgr::LoadTableByText("t", lf, 2, 3);
  // Taken before the second capture starts, so the second parse cannot add to it.
  auto lfErrors = ErrorLines(lfLog);
  engine::LogCapture crlfLog;
  TableRows b = D2TableMgr::LoadTableByText("t", crlf, 2, 3);

  ASSERT_EQ(Keys(a), Keys(b));
  for (const auto& [key, row] : a) EXPECT_EQ(*b.Find(key), row) << key;
  EXPECT_EQ(ErrorLines(crlfLog), lfErrors);
  EXPECT_EQ(a.Find("2")->at("Count"), "");
}

TEST(TableParser, ValuesAreTrimmedMatchedToFieldsByPositionAndPaddedWithEmptyText) {
  TableRows rows = D2TableMgr::LoadTableByText(
      "t", "desc\n Id \tName\tName\tExtra \n 4 \t first \t second \n9\tx\ty\tz\tbeyond\n", 2, 3);
  ASSERT_EQ(Keys(rows), (std::vector<std::string>{" 4 ", "9"}));  // the raw key is untrimmed
  const RefRow& four = *rows.Find(" 4 ");
  EXPECT_EQ(four.at("Id"), "4");
  EXPECT_EQ(four.at("Name"), "second");  // the later of two equal fields wins
  EXPECT_EQ(four.at("Extra"), "");
  const RefRow& nine = *rows.Find("9");
  // Four columns give three entries because Name appears twice. The cells 9, x, y and z fill Id,
  // Name, Name again and Extra, so y replaces x and "beyond" has no field.
  EXPECT_EQ(nine.size(), 3u);  // the value beyond the last field is ignored
  EXPECT_EQ(nine.at("Extra"), "z");
}

TEST(TableParser, AMissingTextGivesNoRowsAndNoLogLine) {
  engine::LogCapture log;
  // No text at all differs from an empty one, but neither is an error at this level. The start-up
  // load is what reports a missing table.
  EXPECT_TRUE(D2TableMgr::LoadTable(std::nullopt, "shop", 2, 3).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TableParser, RecordTypeNamesGiveTheirTableNames) {
  // The result is also the file's name under refdata, as in refdata/shop.txt.
  EXPECT_EQ(D2TableMgr::TableName("RefShop"), "shop");
  EXPECT_EQ(D2TableMgr::TableName("RefSpin"), "spin");
  EXPECT_EQ(D2TableMgr::TableName("RefSign"), "sign");
  EXPECT_EQ(D2TableMgr::TableName("RefTask"), "task");
}
