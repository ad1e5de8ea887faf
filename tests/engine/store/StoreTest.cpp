#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Store;

namespace {

// What a key was last set to: nothing, an integer, a float or a string.
using Value = std::variant<std::monostate, int, float, std::string>;

// One row of the table below; an empty list of writes stands for a key that was never set.
struct KindCase {
  const char* name;  // also the key
  std::vector<Value> writes;  // applied in order; the last one is what the key holds
};

// The values are ones that a careless conversion would change: the ends of the int range, negative
// zero, NaN, text with a zero byte. The overwrite rows check that a key forgets its former kind:
// after 7 and then "seven", GetInt has to give the default.
const KindCase KIND_CASES[] = {
    {"absent key", {}},
    {"int zero", {0}},
    {"int negative", {-1}},
    {"int min", {std::numeric_limits<int>::min()}},
    {"int max", {std::numeric_limits<int>::max()}},
    {"float 0.1", {0.1f}},
    {"float negative zero", {-0.0f}},
    {"float smallest subnormal", {std::numeric_limits<float>::denorm_min()}},
    {"float max", {std::numeric_limits<float>::max()}},
    {"float minus infinity", {-std::numeric_limits<float>::infinity()}},
    {"float nan", {std::numeric_limits<float>::quiet_NaN()}},
    {"string empty", {std::string()}},
    {"string of digits is no int", {std::string("5")}},
    {"string chinese", {std::string("这是一个空行")}},
    {"string with nul", {std::string("a\0b", 3)}},
    {"int overwritten by string", {7, std::string("seven")}},
    {"string overwritten by float", {std::string("x"), 2.5f}},
    {"float overwritten by int", {2.5f, 3}},
    {"int overwritten by int", {1, 2}},
};

// No row writes any of these three defaults, so a default in an answer cannot be mistaken for a
// stored value.
constexpr int INT_DEFAULT = -424242;
constexpr float FLOAT_DEFAULT = -4242.5f;
const char* const STRING_DEFAULT = "<default>";

// At most one branch runs, since a variant holds one type at a time; the empty alternative writes
// nothing.
void Apply(Store& store, std::string_view key, const Value& value) {
  if (auto i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// All rows go into the same store, so a value that landed under the wrong key would show as well.
void ApplyAll(Store& store) {
  for (const auto& c : KIND_CASES) {
    for (const auto& value : c.writes) Apply(store, c.name, value);
  }
}

// Reads the key as every kind: the kind it holds gives its value, the others their default.
void ExpectHolds(const Store& store, std::string_view key, const Value& value) {
  auto i = std::get_if<int>(&value);
  EXPECT_EQ(store.GetInt(key, INT_DEFAULT), i ? *i : INT_DEFAULT);
  auto f = std::get_if<float>(&value);
  float expected = f ? *f : FLOAT_DEFAULT;
  float got = store.GetFloat(key, FLOAT_DEFAULT);
  // A NaN is unequal even to itself, and its exact bits are not part of what the store has to
  // keep.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    // Compares bits because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << got;
  }
  auto s = std::get_if<std::string>(&value);
  EXPECT_EQ(store.GetString(key, STRING_DEFAULT), s ? *s : STRING_DEFAULT);
  EXPECT_EQ(store.HasKey(key), !std::holds_alternative<std::monostate>(value));
}

void ExpectAll(const Store& store) {
  for (const auto& c : KIND_CASES) {
    SCOPED_TRACE(c.name);
    // back() on an empty vector is undefined, so the row without writes gets the empty value
    // instead.
    ExpectHolds(store, c.name, c.writes.empty() ? Value() : c.writes.back());
  }
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// open sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Makes 5023 bytes: a 23-character line, which is not the header SQLite expects, then a run that
// depends on the seed. Different seeds give different files, so a test can tell which one it has
// found.
std::string Garbage(char seed) {
  std::string bytes = "this is not a database\n";
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(seed + i * 7);
  return bytes;
}

// Every file in dir named like a set-aside store (journals excluded).
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("store.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      files.push_back(entry.path());
    }
  }
  // A directory is listed in no particular order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<LogCapture::Line> Errors(const LogCapture& log) {
  std::vector<LogCapture::Line> errors;
  for (const auto& line : log.Lines()) {
    if (line.level == LogLevel::Error) errors.push_back(line);
  }
  return errors;
}

// Each test gets a fresh directory for its store file.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so it needs a buffer it may write to, and the
    // directory's name is read from that same string afterwards.
    std::string pattern = (fs::temp_directory_path() / "store_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "store.sqlite").string();
  }
  void TearDown() override {
    // With an error code, a failed clean-up is ignored rather than thrown out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  std::string path_;
};

// Counts the waits for the disk (xSync) of every file SQLite opens while it
// lives: each file gets a copy of its own kind's methods with xSync wrapped
// (the database, its journal and its WAL may each have methods of their own).
struct FileKind {
  // Null marks a free slot.
  const sqlite3_io_methods* real = nullptr;
  sqlite3_io_methods counted{};
};

// Acts as SQLite's default file layer for as long as it lives, so it has to be made before the
// store opens and destroyed after the store has closed. The count and the tables are static
// because SQLite calls plain functions that get no pointer to this object.
class SyncCounter {
 public:
  SyncCounter() {
    // Fetched before registering; afterwards the default would be this counter itself.
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the file size and the other methods of the real layer, so files are still its
    // own objects and only the open is intercepted.
    vfs_ = *real_;
    vfs_.zName = "sync-counter";
    vfs_.xOpen = &Open;
    // The 1 makes it the default, which a store that names no layer of its own will use.
    sqlite3_vfs_register(&vfs_, 1);
    syncs = 0;
  }
  ~SyncCounter() { sqlite3_vfs_unregister(&vfs_); }
  static inline int syncs = 0;

 private:
  // Slots fill from the front and are never freed, so reaching an empty one means this kind has
  // not been seen. A known kind is filled again with the same contents, which changes nothing for
  // files already using it.
  static FileKind& KindOf(const sqlite3_io_methods* real) {
    for (FileKind& k : kinds_)
      if (k.real == real || !k.real) {
        k.real = real;
        k.counted = *real;
        k.counted.xSync = &Sync;
        return k;
      }
    ADD_FAILURE() << "more kinds of files than expected";
    return kinds_[0];
  }
  // The file points at a counted copy, and the address of that copy leads back to the real
  // methods. This works because the slots never move.
  static int Sync(sqlite3_file* file, int flags) {
    ++syncs;
    for (const FileKind& k : kinds_)
      if (&k.counted == file->pMethods) return k.real->xSync(file, flags);
    return SQLITE_IOERR;
  }
  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    int rc = real_->xOpen(vfs, name, file, flags, outFlags);
    // Only a file that did open is wrapped, and SQLite allows an open to leave the methods null.
    if (rc == SQLITE_OK && file->pMethods) file->pMethods = &KindOf(file->pMethods).counted;
    return rc;
  }
  static inline sqlite3_vfs* real_ = nullptr;
  static inline FileKind kinds_[8];
  sqlite3_vfs vfs_{};
};

// The store is never opened here, so this covers the values kept in memory.
TEST(StoreKinds, EachKindReadsBackAndEveryOtherKindGivesTheDefault) {
  Store store;
  ApplyAll(store);
  ExpectAll(store);
}

// Get gives the same store on both calls, so Gold stays set in it after this test; the other tests
// use stores of their own.
TEST(StoreKinds, TheGameStoreWorksInMemoryBeforeOpen) {
  LogCapture log;
  Store::Get().SetInt("Gold", 5);
  EXPECT_EQ(Store::Get().GetInt("Gold", 0), 5);
  EXPECT_TRUE(log.Lines().empty());
}

// A replay starts from the rows it was recorded from: every kind, every value
// (NaN, -0, a NUL inside a string) comes over, and nothing else stays.
TEST(StoreKinds, TheRowsOfOneStoreReplaceEverythingInAnother) {
  Store from;
  ApplyAll(from);
  Store to;
  to.SetInt("stale", 1);
  to.SetString("int zero", "was a string");
  to.ReplaceRows(from.Rows());
  ExpectAll(to);
  EXPECT_FALSE(to.HasKey("stale"));
  const auto rows = from.Rows();
  ASSERT_EQ(to.Rows().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(to.Rows()[i].key, rows[i].key);
}

TEST_F(StoreTest, EveryValueReadsBackAfterReopeningTheFile) {
  {
    // The inner scope ends this store before the next one opens, so what is read later can only
    // have come from the file.
    Store store;
    ASSERT_TRUE(store.Open(path_));
    ApplyAll(store);
  }
  Store store;
  ASSERT_TRUE(store.Open(path_));
  ExpectAll(store);
}

// A new file holds nothing yet, so it is made without waiting for the disk;
// afterwards the store must be back to syncing its checkpoints (on close).
TEST_F(StoreTest, ANewFileIsMadeWithoutWaitingForTheDiskAndLaterCheckpointsStillWait) {
  LogCapture log;
  SyncCounter counter;
  // Declared after the counter so that it is destroyed first, while the layer its file was opened
  // through is still registered.
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(SyncCounter::syncs, 0);
  store.SetInt("Level", 3);
  store.Close();
  EXPECT_GT(SyncCounter::syncs, 0);
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Level", 0), 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEvery) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("Gold", 1);
  store.SetFloat("ZentorBundle_HighScore", 2.0f);
  store.SetString("ZentorBundle_Level", "3");

  store.DeleteKey("ZentorBundle_Level");
  // Deleting a key that was never set must do no harm to the others.
  store.DeleteKey("NeverSet");
  EXPECT_FALSE(store.HasKey("ZentorBundle_Level"));
  EXPECT_EQ(store.GetString("ZentorBundle_Level", "none"), "none");
  EXPECT_TRUE(store.HasKey("Gold"));
  EXPECT_TRUE(store.HasKey("ZentorBundle_HighScore"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Gold"));
  EXPECT_FALSE(store.HasKey("ZentorBundle_HighScore"));
  // The store has to stay usable after DeleteAll, and the reopened file below must show this set
  // but none of the deleted keys.
  store.SetInt("Gold", 4);
  store.Close();

  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Gold", 0), 4);
  EXPECT_FALSE(store.HasKey("ZentorBundle_HighScore"));
}

TEST_F(StoreTest, AfterCloseSetsGoToMemoryAndNotToTheFile) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("Gold", 1);
  store.Close();
  // Closing starts an empty memory store; the file's values are not carried over.
  EXPECT_FALSE(store.HasKey("Gold"));
  store.SetInt("Gold", 2);
  EXPECT_EQ(store.GetInt("Gold", 0), 2);

  // Opening again drops the 2 that was set in memory, and the file still answers 1.
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Gold", 0), 1);
}

TEST_F(StoreTest, SetsSurviveTheProcessBeingKilledRightAfterThem) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child uses no ASSERT: a failed one would return from the test, and the child would go on
    // to run the rest of the tests as a second process.
    Store store;
    store.Open(path_);
    store.SetInt("Gold", 42);
    store.SetFloat("ZentorBundle_HighScore", 1.5f);
    store.SetString("AngelCloth", "3");
    // The signal ends the process before the store's destructor can run, so nothing is closed or
    // tidied. The _exit is reached only if the signal fails, and the check of the status then
    // tells.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Never closed: the sets are still only in the write-ahead journal.
  EXPECT_TRUE(fs::exists(path_ + "-wal"));

  LogCapture log;
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Gold", 0), 42);
  EXPECT_EQ(store.GetFloat("ZentorBundle_HighScore", 0.0f), 1.5f);
  EXPECT_EQ(store.GetString("AngelCloth", "0"), "3");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, AKillInTheMiddleOfSetsKeepsEveryFinishedSetAndASoundFile) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // With this end closed the parent is the only reader, so if it dies the child's write fails
    // instead of filling the pipe and blocking.
    close(fds[0]);
    Store store;
    store.Open(path_);
    for (int i = 1; i < 1000000; ++i) {
      store.SetInt("Counter", i);
      // The length runs up to 2999 and starts again from 0, so the row keeps changing size and a
      // kill can land in writes of many shapes.
      store.SetString("Text", std::string(static_cast<size_t>(i % 3000), 'x'));
      // Reported only after both sets have returned, so a number read by the parent stands for
      // finished work. Four bytes are well below the size up to which a pipe writes in one piece,
      // so a number never arrives in halves.
      if (write(fds[1], &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
  }
  // While the parent held a write end, read would never report the end of the pipe, and a child
  // that died early would leave the loop below waiting for good.
  close(fds[1]);
  int finished = 0;
  while (finished < 300 && read(fds[0], &finished, sizeof finished) == sizeof finished) {
  }
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(fds[0]);
  ASSERT_GE(finished, 300);

  LogCapture log;
  Store store;
  ASSERT_TRUE(store.Open(path_));
  // The child may be ahead of what the parent has read: with 300 read, the file may already hold
  // 350. Less than 300 would mean a finished set was lost.
  EXPECT_GE(store.GetInt("Counter", 0), finished);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

struct CorruptCase {
  const char* name;
  // Makes the file as well as damaging it; the directory is empty when this is called.
  std::function<void(const std::string& path)> damage;
};

const CorruptCase CORRUPT_CASES[] = {
    {"garbage file", [](const std::string& path) { WriteBytes(path, Garbage('a')); }},
    {"garbage file with a journal",
     [](const std::string& path) {
       WriteBytes(path, Garbage('b'));
       WriteBytes(path + "-wal", Garbage('c'));
     }},
    {"a sound header over damaged pages",
     [](const std::string& path) {
       {
         // The scope closes the store before the bytes are read, so the rows are in the main file
         // and not in the journal. 300 values of 60 characters are 18,000 bytes, enough for the
         // three pages asked for below.
         Store store;
         store.Open(path);
         for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(i), std::string(60, 'v'));
       }
       std::string bytes = ReadBytes(path);
       ASSERT_GT(bytes.size(), 3u * 4096);
       // The first page, with the header, stays whole, so the damage shows only when the content
       // is read.
       bytes.replace(4096, 4096, std::string(4096, '\xA5'));  // the whole second page
       WriteBytes(path, bytes);
     }},
};

TEST_F(StoreTest, ACorruptFileIsSetAsideWithItsBytesAndAFreshStoreOpens) {
  for (const auto& c : CORRUPT_CASES) {
    SCOPED_TRACE(c.name);
    // A directory for each case keeps the count of set-aside files at one.
    fs::path dir = dir_ / c.name;
    fs::create_directory(dir);
    std::string path = (dir / "store.sqlite").string();
    c.damage(path);
    // Read before Open, which moves the file away.
    std::string original = ReadBytes(path);
    bool hadJournal = fs::exists(path + "-wal");
    // Gives an empty string when there is no journal; the flag above tells that from an empty one.
    std::string journal = ReadBytes(path + "-wal");

    LogCapture log;
    Store store;
    EXPECT_TRUE(store.Open(path));
    // Key0 was written in the third case, so this shows that nothing of the damaged file is
    // carried into the fresh one.
    EXPECT_FALSE(store.HasKey("Key0"));
    EXPECT_EQ(store.GetInt("Gold", -1), -1);

    auto aside = SetAsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original);  // not EXPECT_EQ: no dump of binary bytes
    if (hadJournal) {
      EXPECT_TRUE(fs::exists(aside[0].string() + "-wal"));
      // SQLite finds a journal by the name of its database, so the two have to be moved together
      // for the set-aside copy to stay complete.
      EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == journal);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Store: " + path + " is corrupt and was set aside as " + aside[0].string());

    // Shows that the replacement is a real file and not just memory: the value outlives a close.
    store.SetInt("Gold", 9);
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("Gold", 0), 9);
  }
}

// Opened on a thread of its own, the store answers as one opened at once:
// every call waits for the opening, and what the opening has to say is said
// at the first call, once, by the thread that made it.
TEST_F(StoreTest, AStoreOpenedLaterAnswersAndKeepsItsSetsAsOneOpenedAtOnce) {
  {
    Store store;
    ASSERT_TRUE(store.Open(path_));
    ApplyAll(store);
  }
  {
    Store later;
    later.OpenLater(path_);
    ExpectAll(later);
    later.SetInt("Later", 7);
  }  // the set reached the file before the store went
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Later", 0), 7);
  // Closed before anything was read: the opening ends first, and the sets go to memory.
  store.Close();
  store.OpenLater(path_);
  store.Close();
  store.SetInt("Later", 8);
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Later", 0), 7);
}

TEST_F(StoreTest, ACorruptFileOpenedLaterIsSaidAtTheFirstCallOnTheCallersThread) {
  CORRUPT_CASES[0].damage(path_);
  LogCapture log;
  Store store;
  store.OpenLater(path_);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // long enough for the opening to have ended
  EXPECT_TRUE(log.Lines().empty()) << "said on the opening's own thread";
  EXPECT_FALSE(store.HasKey("Key0"));
  auto aside = SetAsideFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "Store: " + path_ + " is corrupt and was set aside as " + aside[0].string());
  store.SetInt("Gold", 9);
  EXPECT_EQ(store.GetInt("Gold", 0), 9);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(StoreTest, AnEarlierSetAsideFileIsNeverOverwritten) {
  Store store;
  WriteBytes(path_, Garbage('a'));
  ASSERT_TRUE(store.Open(path_));
  store.Close();
  WriteBytes(path_, Garbage('b'));
  // A journal left by the first store must not be taken for part of the new garbage. Removing a
  // file that is not there is no error.
  fs::remove(path_ + "-wal");
  fs::remove(path_ + "-shm");
  ASSERT_TRUE(store.Open(path_));

  auto aside = SetAsideFiles(dir_);
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // The order of the names does not say which garbage came first, so the contents are compared in
  // sorted order. Both begin with the same line and differ first at the seed, where 'a' comes
  // before 'b'.
  std::sort(contents.begin(), contents.end());
  EXPECT_TRUE(contents == (std::vector<std::string>{Garbage('a'), Garbage('b')}));
}

TEST_F(StoreTest, AFileThatCannotBeOpenedIsLeftAloneAndValuesStayInMemory) {
  fs::create_directory(path_);  // a directory where the file should be
  LogCapture log;
  Store store;
  EXPECT_FALSE(store.Open(path_));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Store: cannot open " + path_ + ": unable to open database file; values are kept in memory"));
  EXPECT_EQ(log.Lines().size(), 1u);
  // What stands at the path was neither replaced nor renamed, since it is not a damaged store.
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(SetAsideFiles(dir_).empty());

  store.SetInt("Gold", 3);
  EXPECT_EQ(store.GetInt("Gold", 0), 3);
}

// Progress in a store the game may not write: nothing of it may be lost or
// shown wrong, and nothing of the session may reach the file. The engine's
// switch stops root too; the permissions stop every other user.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadAndTheSessionsChangesStayInMemory) {
  struct Case {
    const char* name;
    bool evenForRoot;
    // The two are a pair: unlock has to undo exactly what lock did, both for the next case and so
    // that TearDown can remove the directory.
    std::function<void(const fs::path& file)> lock, unlock;
    const char* error;
  };
  const Case cases[] = {
      {"the engine's switch", true, [](const fs::path&) { Store::ForceReadOnly(true); },
       [](const fs::path&) { Store::ForceReadOnly(false); }, "attempt to write a readonly database"},
      {"a read-only file", false, [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); },
       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); },
       "attempt to write a readonly database"},
      {"a read-only directory", false,
       [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
       [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::owner_all); },
       "attempt to write a readonly database"},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    if (root && !c.evenForRoot) continue;  // root writes read-only files and directories
    SCOPED_TRACE(c.name);
    const fs::path sub = dir_ / c.name;
    fs::create_directory(sub);
    const std::string path = (sub / "store.sqlite").string();
    {
      // Closed at the end of this scope, before the bytes are taken, so they hold all three
      // values.
      Store writer;
      ASSERT_TRUE(writer.Open(path));
      writer.SetInt("Gold", 1234);
      writer.SetFloat("Power", 2.5f);
      writer.SetString("AngelCloth", "robe");
    }
    const std::string bytes = ReadBytes(path);
    // Only EXPECTs stand between here and the unlock. An ASSERT would return early and leave the
    // switch on, or the directory locked, for whatever runs next.
    c.lock(path);
    {
      LogCapture log;
      Store store;
      EXPECT_TRUE(store.Open(path));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Store: " + path + " cannot be written (" + c.error +
                                                    "); its values are read and changes are kept in memory: "
                                                    "progress will not be saved"))
          << (log.Lines().empty() ? "nothing logged" : log.Lines()[0].text);
      EXPECT_EQ(store.GetInt("Gold", 0), 1234);
      EXPECT_FLOAT_EQ(store.GetFloat("Power", 0), 2.5f);
      EXPECT_EQ(store.GetString("AngelCloth", ""), "robe");
      store.SetInt("Gold", 99);
      store.DeleteKey("AngelCloth");
      EXPECT_EQ(store.GetInt("Gold", 0), 99);  // the session sees its own changes
      EXPECT_FALSE(store.HasKey("AngelCloth"));
      EXPECT_EQ(log.Lines().size(), 1u);  // and changing memory is no failure
    }
    c.unlock(path);
    // Compared after the session's store is gone, so a write made on closing would show too.
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_TRUE(SetAsideFiles(sub).empty());
  }
}

TEST_F(StoreTest, AFailedSetIsLoggedAndSkippedAndTheNextSetWorks) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("Gold", 1);

  // Another connection holding the write lock makes the set fail after the busy wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    store.SetInt("Gold", 2);
    store.DeleteKey("Gold");
    // The failed set and the failed delete both left the old value in place, in the answers as
    // well as in the file.
    EXPECT_EQ(store.GetInt("Gold", 0), 1);
    EXPECT_EQ(Errors(log).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store: cannot write Gold: database is locked"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Store: cannot delete Gold: database is locked"));
  }
  // Releases the lock, so the next set can go through on the same open store.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  LogCapture log;
  store.SetInt("Gold", 3);
  EXPECT_EQ(store.GetInt("Gold", 0), 3);
  EXPECT_TRUE(log.Lines().empty());
}

// Everything the gets answer for these keys, in every kind.
std::string Answers(const Store& store) {
  std::string out;
  // The key g is here for the set that fails: it has to stay absent in both stores.
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) {
    // Printed as bits below, so that two equal NaNs compare as equal and a negative zero differs
    // from a plain one.
    float real = store.GetFloat(key, 0.5f);
    out += std::string(key) + ":" + (store.HasKey(key) ? "has " : "none ") + std::to_string(store.GetInt(key, -99)) + " " +
           std::to_string(std::bit_cast<std::uint32_t>(real)) + " [" + store.GetString(key, "?") + "]\n";
  }
  return out;
}

// Gets are answered from the values read at Open and kept in step with every
// change: after each step they answer what a store opened afresh on the file
// reads, and rows written by another program read as SQLite converts them.
TEST_F(StoreTest, GetsAnswerWhatTheFileHoldsAfterEveryKindOfChange) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // The rows do not fit their kinds on purpose. The checks below show how they read: kind 0 as an
  // int, so '12abc' gives its leading digits, 12; kind 1 as a float; kind 2 as a string, so the
  // number 34 gives "34".
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO kv VALUES ('a', 0, '12abc'), ('b', 1, NULL), ('c', 2, 34), ('d', 7, 'x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Store store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("a", 0), 12);
  // SQLite keeps a NaN as NULL, so a NULL in a float row has to read back as NaN.
  EXPECT_TRUE(std::isnan(store.GetFloat("b", 0)));
  EXPECT_EQ(store.GetString("c", ""), "34");
  // A row of a kind the store does not know still counts as present, but a get gives the default.
  EXPECT_TRUE(store.HasKey("d"));
  EXPECT_EQ(store.GetInt("d", -1), -1);

  // The steps run in order on the same store, each starting from what the last one left.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"an int over an int", [&] { store.SetInt("a", 5); }},
      {"a NaN", [&] { store.SetFloat("b", std::numeric_limits<float>::quiet_NaN()); }},
      {"a negative zero", [&] { store.SetFloat("e", -0.0f); }},
      {"a text with a zero byte", [&] { store.SetString("f", std::string("x\0y", 3)); }},
      {"another kind over a text", [&] { store.SetInt("c", 1); }},
      {"a delete", [&] { store.DeleteKey("a"); }},
      {"a set and a delete that fail",
       [&] {
         // Takes in the errors that the two failing calls log.
         LogCapture quiet;
         sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         store.SetInt("g", 1);
         store.DeleteKey("b");
         // The lock has to go before the step ends, because a fresh store is opened on the file
         // right after it.
         sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
       }},
      {"a delete of every key", [&] { store.DeleteAll(); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    // Opened new after each step, so it has only the file to read from, while the long-lived store
    // answers from the values it keeps.
    Store fresh;
    ASSERT_TRUE(fresh.Open(path_));
    EXPECT_EQ(Answers(store), Answers(fresh)) << "after " << name;
  }
  sqlite3_close(other);
}

// What another reader of the file sees for key at this moment ("" when absent).
std::string ValueInFile(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  std::string value;
  // A connection of its own sees only what has been committed, which is what makes it a fair
  // witness inside the hook.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    // Copied before finalize, which makes SQLite's pointer invalid.
    if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  // Called after a failed open too, since SQLite usually hands out a handle even then and closing
  // a null one does nothing.
  sqlite3_close(db);
  return value;
}

// The hook is where a browser copies the file to lasting storage, so each
// call must come after the change is in the file, once per change, and never
// for a change that failed.
TEST_F(StoreTest, TheCommitHookRunsOnceAfterEachChangeIsInTheFileAndNotAfterAFailedOne) {
  Store store;
  ASSERT_TRUE(store.Open(path_));
  std::vector<std::string> seen;
  // The hook is shared by all stores and refers to locals of this test, so it has to be taken out
  // again before the test returns.
  Store::SetCommitHook([&] { seen.push_back(ValueInFile(path_, "Gold")); });

  store.SetInt("Gold", 7);
  store.SetString("Gold", "8");
  store.SetFloat("Gold", 9.5f);
  store.DeleteKey("Gold");
  store.SetInt("Gold", 10);
  store.DeleteAll();
  // Six changes give six entries. The two deletes read as "" because the row is already gone from
  // the file when the hook runs.
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "8", "9.5", "", "10", ""}));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  seen.clear();
  {
    LogCapture log;
    // The other connection holds the lock, so this set fails and must not reach the hook.
    store.SetInt("Gold", 11);
  }
  EXPECT_TRUE(seen.empty());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // An empty function switches the hook off; the set after it succeeds and still adds nothing to
  // seen.
  Store::SetCommitHook({});
  store.SetInt("Gold", 12);
  EXPECT_TRUE(seen.empty());
}

}  // namespace

// Another program's integers: whatever width or type SQLite holds under an
// integer key reads as the nearest value of the reader's range, said once.
TEST_F(StoreTest, AStoredIntegerBeyondItsRangeReadsClampedWithOneWarning) {
  constexpr int MAX = std::numeric_limits<int>::max();
  constexpr int MIN = std::numeric_limits<int>::min();
  struct Case {
    const char* key;
    const char* stored;  // an SQL literal, stored with the integer kind
    int min, max;
    int readBack;
    const char* warning;  // "" when none
  } cases[] = {
      {"Gold", "2147483648", 0, MAX, MAX, "Store: \"Gold\" holds 2147483648, outside 0..2147483647; read as 2147483647"},
      {"DemonGold", "9223372036854775807", 0, MAX, MAX,
       "Store: \"DemonGold\" holds 9223372036854775807, outside 0..2147483647; read as 2147483647"},
      {"Gem", "4611686018427387904", 0, MAX, MAX,
       "Store: \"Gem\" holds 4611686018427387904, outside 0..2147483647; read as 2147483647"},
      {"Real", "1.5e10", 0, MAX, MAX, "Store: \"Real\" holds 15000000000, outside 0..2147483647; read as 2147483647"},
      {"Debt", "-5", 0, MAX, 0, "Store: \"Debt\" holds -5, outside 0..2147483647; read as 0"},
      {"KeyCount", "12", 0, 3, 3, "Store: \"KeyCount\" holds 12, outside 0..3; read as 3"},
      {"Level", "-2147483649", 1, MAX, 1, "Store: \"Level\" holds -2147483649, outside 1..2147483647; read as 1"},
      {"Wide", "-2147483649", MIN, MAX, MIN,
       "Store: \"Wide\" holds -2147483649, outside -2147483648..2147483647; read as -2147483648"},
      {"Top", "2147483647", MIN, MAX, MAX, ""},
      {"Bottom", "-2147483648", MIN, MAX, MIN, ""},
      {"InRange", "2", 0, 3, 2, ""},
  };
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
    for (const Case& c : cases) sql += std::string("INSERT INTO kv VALUES ('") + c.key + "', 0, " + c.stored + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  Store store;
  ASSERT_TRUE(store.Open(path_));
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1, c.min, c.max), c.readBack);
    EXPECT_EQ(store.GetInt(c.key, -1, c.min, c.max), c.readBack);  // the second read says nothing more
    if (*c.warning) EXPECT_EQ(log.Count(c.warning), 1);
  }
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 8);
  // The plain reader takes every int32 and clamps only beyond it.
  EXPECT_EQ(store.GetInt("Debt", 7), -5);
  EXPECT_EQ(store.GetInt("Gem", 7), MAX);
  // A set replaces the value, and a later out-of-range one is said again.
  store.SetInt("KeyCount", 2);
  EXPECT_EQ(store.GetInt("KeyCount", -1, 0, 3), 2);
}
