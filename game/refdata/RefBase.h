// Base of every reference record: the row being read and the typed column
// readers, which log a fixed line and give a default for a bad cell.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefText.h"

namespace game {

using RefRow = std::map<std::string, std::string, std::less<>>;  // field name -> trimmed value

class RefBase {
 public:
  virtual ~RefBase() = default;

  static inline RefRow lineValue;  // the row being read; empty between records
  int32_t line = 0;                // the record's line as counted while loading
  // A cell the game cannot use was found: the record stays out of its table.
  bool refused = false;

  virtual std::string GetFirstKeyName() const { return "refbase"; }  // the id column
  // Base: remembers the row and the line; record types then read their columns.
  virtual void LoadByLine(const RefRow& row, int32_t line);
  // The record type's class name ("RefShop"), used in the column error line.
  virtual std::string_view GetRefName() const { return "RefBase"; }

  static void ClearData() { lineValue.clear(); }

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  template <class E>
  E GetEnum(std::string_view key) const;
  // Readers of the columns that prices and payouts come from: an absent
  // column, a number that does not parse or lies below min, or a name the
  // enumeration lacks refuses the record with a warning naming the table, the
  // row and the column. An empty cell reads as 0, as elsewhere.
  int32_t GetRequiredInt(std::string_view key, int32_t min = INT32_MIN);
  template <class E>
  E GetRequiredEnum(std::string_view key);

  // Lists: the column's text split at ';' (or sep), each piece through ParseValue;
  // pieces that do not convert are logged and left out.
  template <class V>
  std::vector<V> GetList(std::string_view key) const {
    return GetList<V>(GetString(key), ';');
  }
  template <class V>
  static std::vector<V> GetList(std::string_view text, char sep);

  // One trimmed value as V: an enumeration (any case), std::string, float,
  // int32_t, bool or int64_t. Logs "ParseValue type:..., failed: ..." and gives
  // nothing when it does not convert.
  template <class V>
  static std::optional<V> ParseValue(std::string_view value);

  // Records live for the whole process: the maps hold plain pointers to them.
  template <class T>
  static T* Keep(std::unique_ptr<T> record) {
    T* raw = record.get();
    KeptRecords().push_back(std::move(record));
    return raw;
  }

 protected:
  // The row's cell of column key; null and the column error line when the column is absent.
  const std::string* Cell(std::string_view key) const;
  void LogColumnError(std::string_view key, std::string_view value) const;
  // Sets refused and warns: Table "shop", row 3, column "Param": "-5" is below 0; the row is left out
  void Refuse(std::string_view key, const std::string* value, std::string_view why);
  // The row's cell of key, or null and the row refused when the column is absent.
  const std::string* RequiredCell(std::string_view key);
  static void LogEnumError(std::string_view key, std::string_view enumName, std::string_view value);
  static void LogParseValueFailed(std::string_view typeName, std::string_view value, std::string_view why);
  // The record type T's record of id, from T::cacheMap; null and
  // "error <T::TYPE_NAME> key:<id>" when absent.
  template <class T>
  static const T* FindRef(int32_t id) {
    if (const T* const* found = T::cacheMap.Find(id)) return *found;
    LogMissingKey(T::TYPE_NAME, id);
    return nullptr;
  }
  static void LogMissingKey(std::string_view typeName, int32_t id);

 private:
  static std::vector<std::unique_ptr<RefBase>>& KeptRecords();
};

template <class E>
E RefBase::GetEnum(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) {
    LogEnumError(key, EnumInfo<E>::NAME, "");
    return E{};
  }
  if (cell->empty()) return E{};
  if (auto value = ParseEnum<E>(*cell)) return *value;
  LogEnumError(key, EnumInfo<E>::NAME, *cell);
  return E{};
}

template <class E>
E RefBase::GetRequiredEnum(std::string_view key) {
  const std::string* cell = RequiredCell(key);
  if (!cell || cell->empty()) return E{};
  if (auto value = ParseEnum<E>(*cell)) return *value;
  Refuse(key, cell, std::string("names no ") + std::string(EnumInfo<E>::NAME));
  return E{};
}

namespace refbase_detail {
template <class V, class = void>
struct IsEnumerated : std::false_type {};
template <class V>
struct IsEnumerated<V, std::void_t<decltype(EnumInfo<V>::NAME)>> : std::true_type {};
inline constexpr std::string_view NOT_A_NUMBER = "Input string was not in a correct format.";
}  // namespace refbase_detail

template <class V>
std::optional<V> RefBase::ParseValue(std::string_view value) {
  using refbase_detail::NOT_A_NUMBER;
  std::string_view text = reftext::Trim(value);
  std::optional<V> out;
  std::string_view typeName;
  if constexpr (refbase_detail::IsEnumerated<V>::value) {
    typeName = EnumInfo<V>::NAME;
    out = ParseEnum<V>(text);
  } else if constexpr (std::is_same_v<V, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<V, float>) {
    typeName = "Single";
    out = (text.empty() || text == "0") ? std::optional<float>(0.0f) : reftext::ParseFloat(text);
  } else if constexpr (std::is_same_v<V, int32_t>) {
    typeName = "Int32";
    out = text.empty() ? std::optional<int32_t>(0) : reftext::ParseInt32(text);
  } else if constexpr (std::is_same_v<V, bool>) {
    typeName = "Boolean";
    out = reftext::ParseBool(text);
  } else {
    static_assert(std::is_same_v<V, int64_t>, "ParseValue: unsupported type");
    typeName = "Int64";
    out = reftext::ParseInt64(text);
  }
  if (!out) LogParseValueFailed(typeName, value, NOT_A_NUMBER);
  return out;
}

template <class V>
std::vector<V> RefBase::GetList(std::string_view text, char sep) {
  std::vector<V> out;
  if (text.empty()) return out;
  for (std::string_view piece : reftext::Split(text, sep))
    if (auto v = ParseValue<V>(piece)) out.push_back(std::move(*v));
  return out;
}

}  // namespace game
