#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// WAL with synchronous NORMAL keeps every committed set through a killed process
// (only a power cut may lose the last sets) and never leaves the file half-written.
const char* const SETTINGS = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
// A new file holds nothing a power cut could take, so it is made (WAL switch and
// table) without waiting for the disk; its sets then run as any store's do.
const char* const NEW_FILE_SETTINGS = "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;";
// Only a second copy of the game could hold the lock; wait a little, then give up.
constexpr int BUSY_TIMEOUT_MS = 1000;
const char* const MEMORY = ":memory:";

// A double beyond the float range reads as the infinity of its sign, as the
// hardware would round it; the conversion itself would be undefined.
float ToFloat(double value) {
  constexpr double LARGEST = std::numeric_limits<float>::max();
  if (value > LARGEST) return std::numeric_limits<float>::infinity();
  if (value < -LARGEST) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

bool IsCorruption(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool readOnlyFiles = false;  // see ForceReadOnly
std::function<void()> commitHook;  // see SetCommitHook

// A path as a URI's path: the characters that URIs give a meaning escaped.
std::string UriPath(const std::string& path) {
  static const char* const HEX = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Copies every page of from into to, replacing what to held.
int CopyAll(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  sqlite3_backup_step(backup, -1);
  return sqlite3_backup_finish(backup);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry no pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A garbage file is only noticed when a page is read, so read them all now:
// corruption found at Open can be set aside, corruption found later cannot.
int QuickCheck(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  sqlite3_finalize(statement);
  return rc;
}

// No file, or one without a byte: nothing stored there yet.
bool Empty(const std::string& file) {
  std::error_code ec;
  return !fs::exists(file, ec) || fs::file_size(file, ec) == 0;
}

// A connection that never writes to the file. A store in WAL mode in a
// directory that cannot be written cannot even be read the usual way (the
// shared-memory file cannot be made); opened as immutable it can, and since a
// closed store folds its journal back into the file, nothing is missed.
sqlite3* OpenForReading(const std::string& path) {
  const std::pair<std::string, int> attempts[] = {
      {path, SQLITE_OPEN_READONLY},
      {"file:" + UriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
  };
  for (const auto& [name, flags] : attempts) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) rc = QuickCheck(db);
    if (rc == SQLITE_OK) return db;
    sqlite3_close(db);
    if (IsCorruption(rc)) break;
  }
  return nullptr;
}

// Renames a corrupt file and its journal files out of the way, never deleting
// anything (an earlier corrupt copy included). Answers the new name, or "".
std::string SetAside(const std::string& path) {
  std::error_code ec;
  std::string base = path + ".corrupt-" + NumberText(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
    if (n > 100) return "";
    aside = base + "-" + NumberText(n);
  }
  fs::rename(path, aside, ec);
  if (ec) return "";
  // A stale journal left beside the fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    if (ec) return "";
  }
  return aside;
}

}  // namespace

Store& Store::Get() {
  static Store store;
  return store;
}

// Every store starts as an empty in-memory database, made on its first use:
// the game's store is opened on its file before anything reads it.
Store::Store() = default;

Store::~Store() {
  Settle();
  Disconnect();
}

bool Store::Open(const std::string& path) {
  Settle();
  return OpenNow(path);
}

void Store::OpenLater(const std::string& path) {
  Settle();
#ifdef __EMSCRIPTEN__
  OpenNow(path);
#else
  holding_ = true;
  opening_ = std::async(std::launch::async, [this, path] { OpenNow(path); });
#endif
}

void Store::Settle() const {
  if (!opening_.valid()) return;
  Store& self = const_cast<Store&>(*this);  // no store object is const; waiting changes nothing it answers
  self.opening_.get();
  self.holding_ = false;
  for (const std::string& text : std::exchange(self.held_, {})) Log::Error(text);
}

void Store::Complain(const std::string& text) {
  if (holding_)
    held_.push_back(text);
  else
    Log::Error(text);
}

bool Store::OpenNow(const std::string& path) {
  Disconnect();
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::string error;
  int rc = Connect(path, error);
  if (IsCorruption(rc)) {
    std::string aside = SetAside(path);
    if (aside.empty()) {
      Complain("Store: " + path + " is corrupt and could not be set aside; values are kept in memory");
      CloseNow();
      return false;
    }
    Complain("Store: " + path + " is corrupt and was set aside as " + aside);
    rc = Connect(path, error);
  }
  if (rc != SQLITE_OK && OpenCopy(path, error)) return true;
  if (rc != SQLITE_OK) {
    Complain("Store: cannot open " + path + ": " + error + "; values are kept in memory");
    CloseNow();
    return false;
  }
  return true;
}

// A file that can be read but not written still holds the player's progress:
// its values are copied into memory, where this session's changes stay.
bool Store::OpenCopy(const std::string& path, const std::string& writeError) {
  sqlite3* file = OpenForReading(path);
  if (!file) return false;
  std::string error;
  const int rc = Connect(MEMORY, error, file);
  sqlite3_close(file);
  if (rc != SQLITE_OK) return false;
  Complain("Store: " + path + " cannot be written (" + writeError +
           "); its values are read and changes are kept in memory: progress will not be saved");
  return true;
}

void Store::ForceReadOnly(bool readOnly) { readOnlyFiles = readOnly; }

void Store::SetCommitHook(std::function<void()> hook) { commitHook = std::move(hook); }

void Store::Close() {
  Settle();
  CloseNow();
}

void Store::CloseNow() {
  Disconnect();
  memoryFailed_ = false;
}

// Reads and writes go to the in-memory database when no file is open; a
// failure to make one is said once, and every use after it is skipped.
bool Store::Ready() const {
  Settle();
  if (db_ || memoryFailed_) return db_ != nullptr;
  Store& self = const_cast<Store&>(*this);  // no store object is const; the connection is made on demand
  std::string error;
  if (self.Connect(MEMORY, error) != SQLITE_OK) {
    Log::Error("Store: cannot open an in-memory store: " + error);
    self.memoryFailed_ = true;
  }
  return db_ != nullptr;
}

int Store::Connect(const std::string& path, std::string& error, sqlite3* copyFrom) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&set_, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  const bool refused = readOnlyFiles && path != MEMORY;
  const bool fresh = path != MEMORY && !copyFrom && Empty(path) && Empty(path + "-wal");
  int rc = refused ? SQLITE_READONLY
                   : sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite quietly opens a file it may not write read-only; every set would then fail.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  // Closing would fold the journal into the file and delete it; a corrupt file
  // must be set aside untouched, so that waits until the check has passed.
  if (rc == SQLITE_OK) rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A new file, or a database in memory, has no page to check yet.
  if (rc == SQLITE_OK && !fresh && path != MEMORY) rc = QuickCheck(db_);
  if (rc == SQLITE_OK) rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (rc == SQLITE_OK && copyFrom) rc = CopyAll(copyFrom, db_);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, fresh ? NEW_FILE_SETTINGS : SETTINGS, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, SCHEMA, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && fresh) rc = sqlite3_exec(db_, SETTINGS, nullptr, nullptr, nullptr);
  for (auto& [statement, sql] : statements) {
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  }
  if (rc == SQLITE_OK) rc = ReadAll();
  if (rc != SQLITE_OK) {
    error = db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
  }
  return rc;
}

void Store::Disconnect() {
  values_.clear();
  for (sqlite3_stmt** statement : {&set_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int Store::GetInt(std::string_view key, int def) const {
  return GetInt(key, def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int Store::GetInt(std::string_view key, int def, int min, int max) const {
  const Value* v = Lookup(key, Kind::Int);
  if (!v) return def;
  const int read = static_cast<int>(std::clamp<int64_t>(v->number, min, max));
  if (read != v->number && !v->clampWarned) {
    v->clampWarned = true;
    Log::Warning("Store: \"" + std::string(key) + "\" holds " + NumberText(static_cast<long long>(v->number)) +
                 ", outside " + NumberText(min) + ".." + NumberText(max) + "; read as " + NumberText(read));
  }
  return read;
}

void Store::SetInt(std::string_view key, int value) {
  if (!Ready() || !set_) return;
  sqlite3_bind_int(set_, 3, value);
  if (Write(key, Kind::Int)) values_.insert_or_assign(std::string(key), Value{Kind::Int, value, 0, {}});
}

float Store::GetFloat(std::string_view key, float def) const {
  const Value* v = Lookup(key, Kind::Float);
  return v ? v->real : def;
}

void Store::SetFloat(std::string_view key, float value) {
  if (!Ready() || !set_) return;
  sqlite3_bind_double(set_, 3, value);
  // SQLite keeps a NaN as NULL, which reads back as a NaN: the same float either way.
  if (Write(key, Kind::Float)) values_.insert_or_assign(std::string(key), Value{Kind::Float, 0, value, {}});
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  const Value* v = Lookup(key, Kind::String);
  return v ? v->text : std::string(def);
}

void Store::SetString(std::string_view key, std::string_view value) {
  if (!Ready() || !set_) return;
  BindText(set_, 3, value);
  if (Write(key, Kind::String)) values_.insert_or_assign(std::string(key), Value{Kind::String, 0, 0, std::string(value)});
}

bool Store::HasKey(std::string_view key) const { return Ready() && values_.find(key) != values_.end(); }

void Store::DeleteKey(std::string_view key) {
  if (!Ready() || !delete_) return;
  BindText(delete_, 1, key);
  if (Run(delete_, "delete ", key)) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }
}

void Store::DeleteAll() {
  if (Ready() && Run(deleteAll_, "delete every key", "")) values_.clear();
}

// The value of key when it holds kind, else null.
std::vector<Store::Row> Store::Rows() const {
  std::vector<Row> rows;
  if (!Ready()) return rows;
  rows.reserve(values_.size());
  for (const auto& [key, v] : values_) {
    const Row::Type type = v.kind == Kind::Int ? Row::Type::Int : v.kind == Kind::Float ? Row::Type::Float : Row::Type::String;
    // An integer wider than an int is answered at the nearest end, as a get would.
    const int number = static_cast<int>(std::clamp<int64_t>(v.number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    rows.push_back({key, type, number, v.real, v.text});
  }
  return rows;
}

void Store::ReplaceRows(const std::vector<Row>& rows) {
  DeleteAll();
  for (const Row& row : rows) {
    switch (row.type) {
      case Row::Type::Int: SetInt(row.key, row.number); break;
      case Row::Type::Float: SetFloat(row.key, row.real); break;
      case Row::Type::String: SetString(row.key, row.text); break;
    }
  }
}

const Store::Value* Store::Lookup(std::string_view key, Kind kind) const {
  if (!Ready()) return nullptr;
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
}

// Every row, read once a connection is made, each as a get of its own kind
// would read it; a row of a kind no get asks for still counts for HasKey.
int Store::ReadAll() {
  values_.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    Value v{static_cast<Kind>(sqlite3_column_int(statement, 1)), 0, 0, {}};
    // A real in an integer row (another program's write) reads as its whole part.
    if (v.kind == Kind::Int) v.number = sqlite3_column_int64(statement, 2);
    if (v.kind == Kind::Float)
      v.real = sqlite3_column_type(statement, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                : ToFloat(sqlite3_column_double(statement, 2));
    if (v.kind == Kind::String) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
      if (text) v.text.assign(text, sqlite3_column_bytes(statement, 2));
    }
    values_.insert_or_assign(std::string(key ? key : "", key ? sqlite3_column_bytes(statement, 0) : 0), std::move(v));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The value is bound by the caller. Outside an explicit transaction each step
// is its own committed transaction, so the value is in the file when this returns.
bool Store::Write(std::string_view key, Kind kind) {
  BindText(set_, 1, key);
  sqlite3_bind_int(set_, 2, static_cast<int>(kind));
  return Run(set_, "write ", key);
}

bool Store::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const {
  if (!statement) return false;
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) Log::Error("Store: cannot " + std::string(what) + std::string(key) + ": " + sqlite3_errmsg(db_));
  sqlite3_reset(statement);
  if (done && commitHook) commitHook();
  return done;
}

}  // namespace engine
