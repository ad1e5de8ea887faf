// The table parser: tab-separated text to rows of named string fields
// (LoadTableByText), then rows to typed records (LoadByTable).
#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/refdata/RecordMap.h"
#include "game/refdata/RefBase.h"

namespace game {

using TableRows = RecordMap<std::string, RefRow>;  // raw key -> row, in line order

class D2TableMgr {
 public:
  // Line 1 is a description, line fieldLine the field names, records from
  // contentLine. A missing text gives no rows.
  static TableRows LoadTable(const std::optional<std::string>& text, std::string_view tableName, int fieldLine,
                             int contentLine);
  static TableRows LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                   int contentLine);

  // "RefShop" -> "shop": the table and resource name of a record type.
  static std::string TableName(std::string_view refTypeName);

  // Builds one record per row into table and logs "LoadTable:<name> end !!! cnt:N".
  template <class K, class T>
  static bool LoadByTable(RecordMap<K, const T*>& table, const TableRows& rows);
  // One record from one row; a later record with the same key replaces an earlier one.
  template <class K, class T>
  static void LoadGenericLineBySelf(RecordMap<K, const T*>& table, const RefRow& row, int32_t line);

 private:
  template <class K>
  static K KeyFromText(const std::string* keyText);
  static void LogRowFailed(std::string_view what, std::string_view name, int32_t line);
  static void LogTableEnd(std::string_view name, std::size_t count);
  static void LogTableEmpty(std::string_view name);
};

template <class K>
K D2TableMgr::KeyFromText(const std::string* keyText) {
  if constexpr (std::is_same_v<K, std::string>) {
    return keyText ? *keyText : std::string();
  } else {
    static_assert(std::is_same_v<K, int32_t>, "table keys are int32_t or std::string");
    return keyText ? reftext::ParseInt32(*keyText).value_or(0) : 0;
  }
}

template <class K, class T>
void D2TableMgr::LoadGenericLineBySelf(RecordMap<K, const T*>& table, const RefRow& row, int32_t line) {
  auto record = std::make_unique<T>();
  auto it = row.find(record->GetFirstKeyName());
  K key = KeyFromText<K>(it == row.end() ? nullptr : &it->second);
  record->LoadByLine(row, line);
  RefBase::ClearData();
  if (!record->refused) table.Set(key, RefBase::Keep(std::move(record)));
}

template <class K, class T>
bool D2TableMgr::LoadByTable(RecordMap<K, const T*>& table, const TableRows& rows) {
  const std::string name = TableName(T::TYPE_NAME);
  int32_t line = 3;
  for (const auto& entry : rows) {
    try {
      LoadGenericLineBySelf(table, entry.second, line);
    } catch (const std::exception& e) {
      RefBase::ClearData();
      LogRowFailed(e.what(), name, line);
    }
    ++line;
  }
  if (table.size() == 0) LogTableEmpty(name);
  LogTableEnd(name, table.size());
  return true;
}

}  // namespace game
