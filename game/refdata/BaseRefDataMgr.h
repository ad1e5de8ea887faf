// Base of the reference-data manager: loads one table into its record map,
// as a resumable routine for start-up or at once.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/frame/Singleton.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RecordMap.h"

namespace game {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Table loads started and not yet finished, shared by all loads.
  static inline int32_t pendings = 0;

  // Loads "refdata/<table of R>" into table, then waits (a frame at a time)
  // until no load is pending. table must outlive the routine (the maps are static).
  template <class K, class R>
  static engine::Routine Co_LoadGeneric(RecordMap<K, const R*>* table) {
    ++pendings;
    LoadInto(*table);
    while (pendings > 0) co_await engine::NextFrame();
  }

  // The same load without waiting; logs "LoadTable:<name> start ..." first.
  template <class K, class R>
  static void LoadGeneric(RecordMap<K, const R*>& table) {
    engine::Log::Info("LoadTable:<" + D2TableMgr::TableName(R::TYPE_NAME) + "> start ...");
    ++pendings;
    LoadInto(table);
  }

  template <class V>
  static std::optional<V> ParseValue(std::string_view value) {
    return RefBase::ParseValue<V>(value);
  }

 private:
  // The asset service calls back before it returns, also for a missing table.
  template <class K, class R>
  static void LoadInto(RecordMap<K, const R*>& table) {
    const std::string name = D2TableMgr::TableName(R::TYPE_NAME);
    LocalAssetMgr::Instance().Load_RefData(name, [&table, &name](std::optional<std::string> text) {
      TableRows rows = D2TableMgr::LoadTable(text, name, 2, 3);
      if (D2TableMgr::LoadByTable(table, rows)) --pendings;
    });
  }
};

}  // namespace game
