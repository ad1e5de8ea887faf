// The store facade: every key's default on a fresh install, values that survive
// a restart, the boolean and per-item encodings and enumeration keys.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <locale>
#include <string>

#include "engine/log/Log.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Util.h"
#include "game/refdata/RefEnums.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/LocalSaveFixture.h"

namespace game {
namespace {

using LocalSaveTest = test::LocalSaveFixture;

// Reads a key of the table with its own default, as text.
std::string ReadWithDefault(const SaveKeyInfo& info, std::string_view key) {
  // The caller compares the returned text with defaultText, so a table entry must hold its default
  // in the exact form ToText writes: 1.5 and not 1.50. Int and Float defaults must also parse,
  // because the parsed optional is dereferenced directly.
  switch (info.kind) {
    case SaveKind::Int: return Util::ToText(LocalSave::GetInt(key, *Util::ParseInt(info.defaultText)));
    case SaveKind::Float: return Util::ToText(LocalSave::GetFloat(key, *Util::ParseFloat(info.defaultText)));
    case SaveKind::String: return LocalSave::GetString(key, info.defaultText);
    // A default text other than "true" is passed as false and comes back as "false", so a Bool
    // entry spelled differently fails the comparison in the fresh-install pass.
    case SaveKind::Bool: return LocalSave::GetBool(key, info.defaultText == "true") ? "true" : "false";
  }
  return {};
}

// Stores a value meant to differ from the entry's default, so that a read after the restart can
// tell a kept value from a fallback.
void WriteOther(const SaveKeyInfo& info, std::string_view key) {
  switch (info.kind) {
    // Adding 7 gives a different number whatever the default is: 1 becomes 8. A key with a narrow
    // range may read back clamped, which is why the caller asks for a value unlike the default and
    // not for this exact one.
    case SaveKind::Int: LocalSave::SetInt(key, *Util::ParseInt(info.defaultText) + 7); break;
    // The fixed 1.53 here and "level 12" below do their job as long as no table entry of that kind
    // has the same default.
    case SaveKind::Float: LocalSave::SetFloat(key, 1.53f); break;
    case SaveKind::String: LocalSave::SetString(key, "level 12"); break;
    case SaveKind::Bool: LocalSave::SetBool(key, info.defaultText != "true"); break;
  }
}

// Turns a table entry into a key that can be stored. Per-item entries hold a prefix, so they get
// the sample id 12; other entries are used as they are.
std::string KeyOf(const SaveKeyInfo& info) {
  if (!info.perItem) return std::string(info.key);
  // A per-item entry with an empty prefix stands for the category keys, which are made of two
  // words; the sample here is "AngelCloth".
  return info.key.empty() ? save_key::CategoryKey("Angel", "Cloth") : save_key::ItemKey(info.key, 12);
}

// Checks and writes share the first pass, so a key must still be absent when its turn comes. Two
// entries that yield the same key, or a write that touches another key, therefore fail here too.
TEST_F(LocalSaveTest, EveryKeyReadsItsDefaultWhenFreshAndKeepsAWrittenValueAcrossARestart) {
  for (const auto& info : SAVE_KEYS) {
    std::string key = KeyOf(info);
    SCOPED_TRACE(key);
    EXPECT_FALSE(LocalSave::HasKey(key));
    EXPECT_EQ(ReadWithDefault(info, key), info.defaultText);
    WriteOther(info, key);
  }
  // Without the restart the second pass would not show that the values outlive the running store.
  Restart();
  for (const auto& info : SAVE_KEYS) {
    std::string key = KeyOf(info);
    SCOPED_TRACE(key);
    EXPECT_TRUE(LocalSave::HasKey(key));
    EXPECT_NE(ReadWithDefault(info, key), info.defaultText);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "store.sqlite"));
}

TEST_F(LocalSaveTest, AFreshInstallStartsOnLevelOneWithMusicAndVibrationOn) {
  EXPECT_EQ(LocalSave::GetInt(save_key::LEVEL, save_key::DEFAULT_LEVEL), 1);
  EXPECT_EQ(LocalSave::GetInt(save_key::GRADE, save_key::DEFAULT_GRADE), 1);
  EXPECT_EQ(LocalSave::GetInt(save_key::GOLD, 0), 0);
  EXPECT_EQ(LocalSave::GetInt(save_key::DEMON_GOLD, 0), 0);
  EXPECT_TRUE(LocalSave::GetBool(save_key::OPEN_MUSIC, save_key::DEFAULT_OPEN_MUSIC));
  EXPECT_TRUE(LocalSave::GetBool(save_key::OPEN_VIRATE, save_key::DEFAULT_OPEN_VIRATE));
  EXPECT_EQ(LocalSave::GetString(save_key::CategoryKey("Hair", "Hair"), save_key::DEFAULT_SKIN_ID), "0");
}

// The reads pass true as the default, so the false results for 0, 2 and -1 show that a stored
// value wins over the default and that a nonzero number is not enough.
TEST_F(LocalSaveTest, OnlyAStoredOneReadsAsTrue) {
  struct Case {
    int stored;
    bool expected;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    LocalSave::SetInt("Rate", c.stored);
    EXPECT_EQ(LocalSave::GetBool("Rate", true), c.expected) << c.stored;
  }
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_FALSE(LocalSave::GetBool("absent", false));

  // Writing false stores an integer 0 and does not remove the key. The default 9 is neither
  // encoding, so a 0 or 1 read back must come from the store.
  LocalSave::SetBool("TaskComplete3", false);
  EXPECT_TRUE(LocalSave::HasKey("TaskComplete3"));
  EXPECT_EQ(LocalSave::GetInt("TaskComplete3", 9), 0);
  LocalSave::SetBool("TaskComplete3", true);
  EXPECT_EQ(LocalSave::GetInt("TaskComplete3", 9), 1);
}

// A stored value is not converted between kinds: the text "12" does not become 12, and 3.0 does
// not become 3. Both reads fall back to the default passed in.
TEST_F(LocalSaveTest, AnotherKindThanStoredReadsAsTheDefault) {
  LocalSave::SetString("Gold", "12");
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 0);
  LocalSave::SetFloat("Level", 3.0f);
  EXPECT_EQ(LocalSave::GetInt("Level", 1), 1);
}

TEST_F(LocalSaveTest, PerItemKeysAppendTheDecimalIdWithoutSeparator) {
  EXPECT_EQ(save_key::ItemKey(save_key::UNLOCK_ITEM_ID, 12), "UnLockItemId12");
  EXPECT_EQ(save_key::ItemKey(save_key::NEW_ITEM_ID, 12), "NewItemId12");
  EXPECT_EQ(save_key::ItemKey(save_key::AD_ITEM_ID, 12), "AdItemId12");
  EXPECT_EQ(save_key::ItemKey(save_key::UNLOCK_ITEM_ID, -3), "UnLockItemId-3");
  // A large id shows that the digits are written plainly, without grouping or an exponent.
  EXPECT_EQ(save_key::ItemKey(save_key::TASK_COMPLETE, 1000000), "TaskComplete1000000");
  EXPECT_EQ(save_key::CategoryKey("Demon", "Shoe"), "DemonShoe");
}

// The enumeration overload and the plain string key reach the same entry, so changing a value's
// name would detach what players have already stored under it.
TEST_F(LocalSaveTest, AnEnumerationValueIsKeyedByItsName) {
  LocalSave::SetInt(TaskType::BestScore, 42);
  EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 42);
  EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 42);
  LocalSave::SetInt(static_cast<TaskType>(17), 5);  // no name: its number
  EXPECT_EQ(LocalSave::GetInt("17", 0), 5);
}

TEST_F(LocalSaveTest, DeleteAllEmptiesTheStore) {
  LocalSave::SetInt("Gold", 3);
  LocalSave::SetString("AngelCloth", "2");
  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey("Gold"));
  EXPECT_EQ(LocalSave::GetString("AngelCloth", "0"), "0");
}

// A decimal comma and dot grouping, like many European locales.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit, sets groups of three: a stream using this locale
  // writes 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

void ExpectLocaleFreeTexts() {
  EXPECT_EQ(Util::ToText(1.5f), "1.5");
  EXPECT_EQ(Util::ToText(0.1f), "0.1");
  EXPECT_EQ(Util::ToText(1234567), "1234567");
  EXPECT_EQ(Util::ParseFloat("0.25"), 0.25f);
  // The comma form must be refused as a whole, not read as 0 up to the comma.
  EXPECT_EQ(Util::ParseFloat("0,25"), std::nullopt);
  // Ids go through the same rule, since a grouped -1.234 would give a different key and lose the
  // item's saved state.
  EXPECT_EQ(save_key::ItemKey("AdItemId", -1234), "AdItemId-1234");
}

TEST(NumberText, IgnoresADecimalCommaInTheGlobalLocale) {
  // The locale owns the new facet and deletes it. The combined locale has no name, so the C
  // library's locale need not follow it; the next test covers that one. The global locale is
  // process-wide and must be put back for later tests.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  ExpectLocaleFreeTexts();
  std::locale::global(previous);
}

TEST(NumberText, IgnoresADecimalCommaInTheProcessLocale) {
  ::test::DecimalCommaLocale comma;
  if (!comma.Found()) GTEST_SKIP() << "no C locale with a decimal comma on this machine";
  ExpectLocaleFreeTexts();
}

// A store another program wrote into: each key reads as the nearest value
// the game can hold there, with one warning, and the file is left as it was.
TEST_F(LocalSaveTest, TamperedIntegersReadClampedToTheirKeysRangeWithOneWarningEach) {
  struct Case {
    std::string key;
    const char* stored;  // an SQL literal stored with the integer kind
    int readBack;
    const char* warning;  // "" when the value is in range
  } cases[] = {
      {"Gold", "2147483648", 2147483647,
       "Store: \"Gold\" holds 2147483648, outside 0..2147483647; read as 2147483647"},
      {"DemonGold", "9223372036854775807", 2147483647,
       "Store: \"DemonGold\" holds 9223372036854775807, outside 0..2147483647; read as 2147483647"},
      {"Gold2", "0", 0, ""},  // not a key of the game: the whole int32 range
      {"KeyCount", "10", 3, "Store: \"KeyCount\" holds 10, outside 0..3; read as 3"},
      {"REWARD_PROGRESS", "250", 100, "Store: \"REWARD_PROGRESS\" holds 250, outside 0..100; read as 100"},
      {"ProgressLevel", "99", 20, "Store: \"ProgressLevel\" holds 99, outside 0..20; read as 20"},
      {"Level", "4611686018427387904", 2147483647,
       "Store: \"Level\" holds 4611686018427387904, outside -2147483648..2147483647; read as 2147483647"},
      {"Grade", "1.5e10", 21474835, "Store: \"Grade\" holds 15000000000, outside 0..21474835; read as 21474835"},
      {"PLAYER_AD_COUNT", "-1", 0, "Store: \"PLAYER_AD_COUNT\" holds -1, outside 0..2147483647; read as 0"},
      {save_key::ItemKey("AdItemId", 12), "-3", 0, "Store: \"AdItemId12\" holds -3, outside 0..2147483647; read as 0"},
      {"ZentorBundle_GameCount", "2147483647", 2147483647, ""},
      {"REMOVE_NO_KEY", "5", 5, ""},  // a flag: only 1 means anything
      {"UseItemID", "-7", -7, ""},
  };
  // The store is closed before a second connection writes the rows, and opened again afterwards so
  // that the reads see them.
  LocalSave::Close();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.sqlite").c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
      // The literal is spliced in unquoted so that SQLite stores a number, even one beyond 32
      // bits. Keys and literals must not contain a single quote.
      const std::string sql = "INSERT OR REPLACE INTO kv VALUES ('" + c.key + "', 0, " + c.stored + ")";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
  }
  ASSERT_TRUE(LocalSave::Open(dir.string()));
  // Capturing starts after Open, so the warnings counted below are those raised by the reads.
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // No case expects -99, so a missing row or a wrong kind would show up as the default. The
    // second read must give the same value without adding a second warning.
    EXPECT_EQ(LocalSave::GetInt(c.key, -99), c.readBack);
    EXPECT_EQ(LocalSave::GetInt(c.key, -99), c.readBack);
    if (*c.warning) EXPECT_EQ(log.Count(c.warning), 1);
  }
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
  // Nine of the thirteen cases are out of range. The exact total also proves that the four
  // in-range ones stay silent, which the loop does not check.
  EXPECT_EQ(warnings, 9);
}

}  // namespace
}  // namespace game
