// The persistent key-value store of the game: 32-bit integers, 32-bit floats and
// strings under string keys, kept in one SQLite file. Every set commits at once;
// gets are answered from the values read when the file was opened. An integer
// the file holds beyond what its reader takes (a tampered or foreign file) is
// read clamped, with one warning per key.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
 public:
  static Store& Get();  // the one store; in memory until Open is called

  Store();  // starts on an empty in-memory database (made when first used)
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens or creates the file. A corrupt file is renamed to PATH.corrupt-<unix time>
  // and a fresh store is started in its place. A file that can be read but not
  // written is read into memory: every stored value is there, and changes stay
  // in memory (logged). False when no file could be used: the store then keeps
  // its values in memory only.
  bool Open(const std::string& path);
  // Open on a thread of its own: the caller goes on while SQLite makes or
  // checks the file, and every other call on the store waits for the opening
  // first (nothing is read or set before it). What the opening has to say
  // (a corrupt file set aside, a file that cannot be written) is logged then,
  // by the call that waited. In a browser it opens at once, as Open does.
  void OpenLater(const std::string& path);
  // Tests: every file opens as though it could not be written (root writes anyway).
  static void ForceReadOnly(bool readOnly);
  // Called after every change that reached the database (a set, a delete),
  // never after a failed one: a browser copies the file to lasting storage
  // from here. One hook; an empty function removes it.
  static void SetCommitHook(std::function<void()> hook);
  void Close();  // back to an empty in-memory database

  // A get answers def when the key is absent or holds another kind of value.
  int GetInt(std::string_view key, int def) const;  // clamped to the int32 range
  // The stored integer clamped to min..max; the first get of a key whose value
  // lies outside warns, naming the key, the value and what it reads as.
  int GetInt(std::string_view key, int def, int min, int max) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float def) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view def) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every row as the gets answer it, in key order; ReplaceRows leaves exactly
  // the given rows (a replay starts from the rows it was recorded from).
  struct Row {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    int number = 0;
    float real = 0;
    std::string text;
  };
  std::vector<Row> Rows() const;
  void ReplaceRows(const std::vector<Row>& rows);

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };

  // Opens path (":memory:" included) ready for use; with copyFrom, its
  // contents are copied in first.
  bool OpenNow(const std::string& path);
  void CloseNow();
  // Waits for an opening begun by OpenLater and logs what it had to say.
  void Settle() const;
  void Complain(const std::string& text);  // logged, or held while opening on a thread
  int Connect(const std::string& path, std::string& error, sqlite3* copyFrom = nullptr);
  bool OpenCopy(const std::string& path, const std::string& writeError);
  void Disconnect();
  bool Ready() const;  // connected, to the in-memory database when no file is open
  // A row as the gets of its kind answer it.
  struct Value {
    Kind kind;
    int64_t number;  // as the file holds it: SQLite's integers are 64-bit
    float real;
    std::string text;
    mutable bool clampWarned = false;  // an out-of-range read was said
  };
  const Value* Lookup(std::string_view key, Kind kind) const;
  int ReadAll();  // fills values_ from the connection
  bool Write(std::string_view key, Kind kind);  // false (logged) when the set failed
  bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;

  mutable std::future<void> opening_;  // an opening begun by OpenLater
  bool holding_ = false;               // its thread holds its log lines...
  std::vector<std::string> held_;      // ...here, until Settle
  sqlite3* db_ = nullptr;     // null: in memory, not made yet
  bool memoryFailed_ = false;  // the in-memory database could not be made
  // Every value of the database, read when it is connected and kept in step
  // with each change that reached it: a get reads no file.
  std::map<std::string, Value, std::less<>> values_;
  // Prepared once per connection; every use binds its parameters and resets.
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
