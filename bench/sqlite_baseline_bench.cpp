// The floor under BM_StoreSetInt: the same committed upsert of one integer
// straight through SQLite, one prepared statement on a WAL file with the
// store's settings. The store's own cost reads as the ratio of the two.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_SqliteRawUpsert(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "sqlite_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open((fs::path(pattern) / "raw.sqlite").string().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                     SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "Gold", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, ++value);
    sqlite3_step(upsert);  // autocommit: each set its own transaction, as the store's
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_SqliteRawUpsert);

}  // namespace
